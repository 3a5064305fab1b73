/*
 * Books a game's entry and its return through the goods ledger, with both keys built from the game
 * id in the launcher arguments. Charge records in those arguments what was really applied, and
 * Refund reads it back, so the same arguments must travel from one to the other.
 */
#include "game/lobby/TableEntry.h"

#include "engine/core/Log.h"
#include "game/data/AssetDataManager.h"
#include "game/data/UserCacheData.h"

namespace quillo {

// Clearing both amounts keeps a refund under the new id from paying back the previous game's
// entry.
std::int64_t TableEntry::NewGame(GameBoardLauncherArgs& args) {
    args.gameId = AssetDataManager::Instance().Ledger().TakeGameId();
    args.entryCharged = 0;
    args.entryPoolDelta = 0;
    return args.gameId;
}

GrantResult TableEntry::Refund(GameBoardLauncherArgs& args) {
    if (args.gameId == 0 || (args.entryCharged == 0 && args.entryPoolDelta == 0))
        return GrantResult::Refused;
    PendingGrant grant;
    grant.key = GoodsLedger::GameKey(args.gameId, "refund");
    if (args.entryCharged != 0)
        grant.items.push_back(AssetItem{GoodsId::Coin, args.entryCharged, 0});
    // The exact opposite of the charge: an entry of 500 coins with a pool change of 20 comes back
    // as 500 coins and -20.
    grant.poolDelta = -args.entryPoolDelta;
    AssetDataManager& wallet = AssetDataManager::Instance();
    GoodsLedger& ledger = wallet.Ledger();
    const std::int64_t before = wallet.GetCoins();
    const GrantResult result = grant.poolDelta == 0
                                   ? ledger.Apply(grant.key, grant.items)
                                   : ledger.ApplyPending(grant, UserCacheData::Instance());
    LogLedgerGrant(grant.key, grant.items, before, wallet.GetCoins(), result);
    return result;
}

GrantResult TableEntry::Charge(GameBoardLauncherArgs& args, std::int64_t coins,
                               std::int64_t poolDelta) {
    // An id already present is kept, so a repeated charge of the same game meets the same ledger
    // key.
    if (args.gameId == 0) NewGame(args);
    PendingGrant grant;
    grant.key = GoodsLedger::GameKey(args.gameId, "entry");
    if (coins != 0) grant.items.push_back(AssetItem{GoodsId::Coin, -coins, 0});
    grant.poolDelta = poolDelta;
    GoodsLedger& ledger = AssetDataManager::Instance().Ledger();
    // Without a pool change the wallet's own save is the whole step.
    const GrantResult result = poolDelta == 0
                                   ? ledger.Apply(grant.key, grant.items)
                                   : ledger.ApplyPending(grant, UserCacheData::Instance());
    // On any other result the recorded amounts stay as they were, so a repeat cannot wipe what the
    // first charge stored.
    if (result == GrantResult::Applied) {
        args.entryCharged = coins;
        args.entryPoolDelta = poolDelta;
    }
    engine::LogInfo("Ledger: game {} entry {} ({})", args.gameId, coins, GrantResultName(result));
    return result;
}

}  // namespace quillo
