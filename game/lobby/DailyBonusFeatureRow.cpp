/*
 * Describes the daily bonus entry of the lobby as a LobbyFeatureRow filled with data and small
 * callbacks. The callbacks fetch the managers on each call, so the row itself holds no state and
 * its answers are current.
 */
#include "game/data/GamePrefs.h"
#include "game/data/UnlockManager.h"
#include "game/features/DailyBonusManager.h"
#include "game/features/DlgDailyBonus.h"
#include "game/lobby/LobbyFeatureRow.h"

namespace quillo {

LobbyFeatureRow DailyBonusFeatureRow() {
    LobbyFeatureRow row;
    row.feature = LobbyFeature::DailyBonus;
    row.container = "DailyBonusObj";
    row.button = "DailyBonus";
    row.attention = [] { return DailyBonusManager::Instance().IsAvailable(); };
    // All three must hold: the unlock is due, its flag has been saved through setFlag, and a bonus
    // is available. An entry that is due but not yet flagged therefore stays hidden, and a flagged
    // one disappears while there is no bonus.
    row.visible = [] {
        return UnlockManager::Instance().IsDailyBonusUnlocked() &&
               GamePrefs::Instance().IsDailyBonusUnlocked() &&
               DailyBonusManager::Instance().IsAvailable();
    };
    row.unlockDue = [] { return UnlockManager::Instance().IsDailyBonusUnlocked(); };
    row.flagSet = [] { return GamePrefs::Instance().IsDailyBonusUnlocked(); };
    row.setFlag = [] { GamePrefs::Instance().SetDailyBonusUnlocked(); };
    row.icon = "Lobby_LobbyBonus";
    row.placement = InterstitialScene::DbStart;
    row.placementTag = "DbStart";
    row.dialog = typeid(DlgDailyBonus);
    row.markAutoPopped = [] { GamePrefs::Instance().MarkDailyBonusAutoPopped(); };
    row.markOpenedThisRun = [] { DailyBonusManager::Instance().OpenedInThisSession = true; };
    row.needAutoPop = [] { return DailyBonusManager::Instance().NeedAutoPopupInThisSession(); };
    row.autoPopPriority = 30;
    return row;
}

}  // namespace quillo
