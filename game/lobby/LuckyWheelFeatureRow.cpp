/*
 * Fills in the lucky wheel's row for the lobby: its node names, unlock checks, interstitial
 * placement, dialog and auto-pop rules. The row's functions capture nothing and ask the managers
 * and preferences when called, so a row built once still gives current answers.
 */
#include <memory>

#include "game/data/GamePrefs.h"
#include "game/data/UnlockManager.h"
#include "game/features/DlgLuckyWheel2.h"
#include "game/features/LuckyWheelManager.h"
#include "game/frame/dialogs/DialogStyle2.h"
#include "game/lobby/LobbyFeatureRow.h"

namespace quillo {

LobbyFeatureRow LuckyWheelFeatureRow() {
    LobbyFeatureRow row;
    row.feature = LobbyFeature::LuckyWheel;
    row.container = "LuckyWheelObj";
    row.button = "LuckyWheel";
    row.attention = [] { return LuckyWheelManager::Instance().CanSpin(); };
    // Two separate sources: this one asks the unlock manager whether the feature is unlocked,
    // while flagSet and setFlag read and write the mark kept in the preferences.
    row.unlockDue = [] { return UnlockManager::Instance().IsLuckyWheelUnlocked(); };
    row.flagSet = [] { return GamePrefs::Instance().IsLuckyWheelUnlocked(); };
    row.setFlag = [] { GamePrefs::Instance().SetLuckyWheelUnlocked(); };
    row.icon = "Lobby_LobbySpin";
    row.placement = InterstitialScene::LwStart;
    row.placementTag = "LwStart";
    row.dialog = typeid(DlgLuckyWheel2);
    // Builds a new data object on each call, so no two openings share one.
    row.clickData = [] {
        return ObjectRef(std::make_shared<DialogStyle2Data>(
            DialogStyle2Data{.openStyle = DialogOpenStyle::Pop}));
    };
    row.markAutoPopped = [] { GamePrefs::Instance().MarkLuckyWheelAutoPopped(); };
    row.markOpenedThisRun = [] { LuckyWheelManager::Instance().OpenedInThisSession = true; };
    row.needAutoPop = [] { return LuckyWheelManager::Instance().NeedAutoPopupInThisSession(); };
    // Measured against LobbyScene's constants, 10 comes after card packs (100) and completed sets
    // (90) and before the level start dialog (1).
    row.autoPopPriority = 10;
    return row;
}

}  // namespace quillo
