#include "game/lobby/settings/DlgDeleteAccount.h"

#include <string>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "game/config/AppRestarter.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {

void DlgDeleteAccount::Awake() {
    DialogStyle1::Awake();
    BindButton("ContinueButton", &DlgDeleteAccount::OnContinue);
    BindButton("CancelButton", &DlgDeleteAccount::OnCancel);
}

void DlgDeleteAccount::OnContinue() {
    if (IsClosing()) return;
    const bool deleted = UserCacheData::Instance().DeleteAllData();
    if (!deleted && SaveFilesGate::WritesAllowed()) {
        // Refused before anything went: the account is intact and the game can go on.
        LumoEventBus::DispatchDeferred<EventID::OnShowToast>(std::string(kRefusedToast), 0.0f,
                                                             100.0f);
        return;
    }
    if (deleted) {
        AnalyticsLogger::LogEvent("AccountDeleted");
    } else {
        engine::LogError("DlgDeleteAccount: the data was deleted only in part; the app restarts");
    }
    // The stores no longer write, so a run that went on would show the old account and lose
    // every change: without a restart the app ends.
    if (auto restarted = AppRestarter::Restart(); !restarted) {
        engine::LogError("DlgDeleteAccount: the app could not restart ({}); it quits",
                         restarted.error().message);
        GetHost().Quit();
    }
}

}  // namespace quillo
