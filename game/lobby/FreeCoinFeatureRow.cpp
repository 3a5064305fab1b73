/*
 * Describes the free coin entry to the lobby as one row of data: node names, an icon, an
 * interstitial placement, a dialog type and small functions for its state. The functions look up
 * their managers when called, so building the row reads no state and later answers are current.
 */
#include "game/data/GamePrefs.h"
#include "game/data/UnlockManager.h"
#include "game/features/DlgFreeCoin.h"
#include "game/features/FreeCoinManager.h"
#include "game/lobby/LobbyFeatureRow.h"

namespace quillo {

LobbyFeatureRow FreeCoinFeatureRow() {
    LobbyFeatureRow row;
    row.feature = LobbyFeature::FreeCoin;
    row.container = "FreeCoinObj";
    row.button = "FreeCoin";
    row.attention = [] { return FreeCoinManager::Instance().RewardsAvailable(); };
    // The unlock manager says whether the unlock is due, while the saved flag, written by setFlag,
    // is a separate answer.
    row.unlockDue = [] { return UnlockManager::Instance().IsFreeCoinUnlocked(); };
    row.flagSet = [] { return GamePrefs::Instance().IsFreeCoinUnlocked(); };
    row.setFlag = [] { GamePrefs::Instance().SetFreeCoinUnlocked(); };
    row.icon = "Lobby_LobbyFreeCoins";
    row.placement = InterstitialScene::FcStart;
    row.placementTag = "FcStart";
    row.dialog = typeid(DlgFreeCoin);
    row.markAutoPopped = [] { GamePrefs::Instance().MarkFreeCoinAutoPopped(); };
    row.markOpenedThisRun = [] { FreeCoinManager::Instance().OpenedInThisSession = true; };
    row.needAutoPop = [] { return FreeCoinManager::Instance().NeedAutoPopupInThisSession(); };
    row.autoPopPriority = 20;
    return row;
}

}  // namespace quillo
