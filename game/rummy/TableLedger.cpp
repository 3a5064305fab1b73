/*
 * Turns the outcome of one game into ledger entries keyed by the game's id. BeginGame settles
 * which id the game uses, and Apply and GrantPack build their separate keys from it, so the id in
 * args must stay the same from start to payout.
 */
#include "game/rummy/TableLedger.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CoinPoolManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/rummy/GamePackManager.h"

namespace quillo {

// Writes a newly taken id back into args, so later calls for this game build the same keys.
std::int64_t TableLedger::GameIdOf(GameBoardLauncherArgs& args) {
    if (args.gameId == 0) {
        args.gameId = AssetDataManager::Instance().Ledger().TakeGameId();
        engine::LogWarning("The table opened without a game id; it took {}", args.gameId);
    }
    return args.gameId;
}

void TableLedger::BeginGame(GameBoardLauncherArgs& args) {
    GoodsLedger& ledger = AssetDataManager::Instance().Ledger();
    // An id is kept only if it is nonzero and the ledger holds no settle key for it.
    if (args.gameId != 0 && !ledger.Holds(GoodsLedger::GameKey(args.gameId, "settle"))) return;
    args.gameId = ledger.TakeGameId();
}

void TableLedger::Apply(const TableSettlement& settlement, GameBoardLauncherArgs& args) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    PendingGrant grant;
    grant.key = GoodsLedger::GameKey(GameIdOf(args), "settle");
    if (settlement.walletDelta != 0)
        grant.items.push_back(AssetItem{GoodsId::Coin, settlement.walletDelta, 0});
    grant.clearWithheld = settlement.mode == GameMode::Match;
    // The pool gets the wallet change with its sign turned: a walletDelta of -500 asks for
    // PoolDelta(500).
    grant.poolDelta = CoinPoolManager::Instance().PoolDelta(-settlement.walletDelta);
    LevelProgressManager& levels = LevelProgressManager::Instance();
    const int level = levels.GetCurLevel();
    if (settlement.mode == GameMode::Level && settlement.humanWon) {
        grant.levelPassed = level;
        grant.levelStars = 3;
    }
    // Read before the grant is applied, so the log can show the balance on both sides of it.
    const std::int64_t before = wallet.GetCoins();
    const GrantResult result =
        wallet.Ledger().ApplyPending(grant, UserCacheData::Instance(), &levels);
    const bool match = settlement.mode == GameMode::Match;
    engine::LogInfo(
        "Ledger: game {} mode {} level {} exponent {} stake {} entry {} result {} won {} payout {:+} "
        "balance {} -> {} ({})",
        args.gameId, match ? "match" : "level", match ? -1 : level, settlement.exponent,
        args.stake.Get(), args.entryCharged, settlement.left ? "left" : (settlement.humanWon ? "won" : "lost"),
        settlement.humanWon ? settlement.coinsWon : 0, settlement.walletDelta, before,
        wallet.GetCoins(), GrantResultName(result));
}

void TableLedger::GrantPack(GamePackManager& packs, GameBoardLauncherArgs& args) {
    packs.PackGot(GoodsLedger::GameKey(GameIdOf(args), "pack"));
}

}  // namespace quillo
