#include <memory>

#include "game/data/GamePrefs.h"
#include "game/data/UnlockManager.h"
#include "game/features/DlgCardSetLobby.h"
#include "game/features/DlgLobbyCardCollectActive.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/lobby/LobbyCardCollectIcon.h"
#include "game/lobby/LobbyFeatureRow.h"
#include "game/lobby/LobbyRightAreaUI.h"

namespace quillo {

// The card collection's entry: its icon shows the button or the lock itself, its unlock is the
// activation notice with the first card pack, and its click opens the collection lobby.
LobbyFeatureRow CardCollectFeatureRow() {
    LobbyFeatureRow row;
    row.feature = LobbyFeature::CardCollect;
    row.container = "CardCollectObj";
    row.button = "CardCollect";
    row.visible = [] { return true; };
    row.unlockDue = [] { return UnlockManager::Instance().IsCardCollectUnlocked(); };
    row.flagSet = [] { return GamePrefs::Instance().IsCardCollectUnlocked(); };
    // The pack first, under its own key: a kill before the flag is saved shows the notice once
    // more and the key pays nothing twice; a kill after finds the pack already there.
    row.setFlag = [] {
        DlgLobbyCardCollectActive::GrantActivationPack();
        GamePrefs::Instance().SetCardCollectUnlocked();
    };
    row.customUnlock = [](std::function<void()> done) {
        auto data = std::make_shared<DlgLobbyCardCollectActiveData>();
        data->onCollect = [done] {
            if (LobbyRightAreaUI* right = LobbyRightAreaUI::Instance())
                if (LobbyCardCollectIcon* icon = right->CardCollectIcon()) icon->Unlocked();
            if (done) done();
        };
        DialogManager* dialogs = DialogManager::Instance();
        if (dialogs && dialogs->OpenDialog<DlgLobbyCardCollectActive>(data, DialogPriority::Low))
            return true;
        // The pack is already granted; only the notice is lost.
        data->onCollect();
        return true;
    };
    row.placement = InterstitialScene::CCLobbyStart;
    row.placementTag = "CCLobbyStart";
    row.dialog = typeid(DlgCardSetLobby);
    return row;
}

}  // namespace quillo
