#include "game/lobby/TableEntry.h"

#include "engine/core/Log.h"
#include "game/data/AssetDataManager.h"
#include "game/data/UserCacheData.h"

namespace quillo {

std::int64_t TableEntry::NewGame(GameBoardLauncherArgs& args) {
    args.gameId = AssetDataManager::Instance().Ledger().TakeGameId();
    args.entryCharged = 0;
    return args.gameId;
}

GrantResult TableEntry::Charge(GameBoardLauncherArgs& args, std::int64_t coins,
                               std::int64_t poolDelta) {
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
    if (result == GrantResult::Applied) args.entryCharged = coins;
    engine::LogInfo("Ledger: game {} entry {} ({})", args.gameId, coins,
                    GrantResultName(result));
    return result;
}

}  // namespace quillo
