#include "game/lobby/LevelStartPayment.h"

#include "engine/core/Log.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CoinPoolManager.h"
#include "game/lobby/TableEntry.h"

namespace quillo {

std::optional<std::int64_t> PayLevelStartEntry(GameBoardLauncherArgs& args, std::int64_t price,
                                               LevelStartEntry entry) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    std::int64_t amount = price;
    if (entry == LevelStartEntry::WholeBalance) {
        amount = wallet.GetCoins();
    } else if (price <= 0 || !wallet.HasEnoughCoins(price)) {
        return std::nullopt;
    }
    // The video path with an empty wallet still records the game's entry, so the table knows
    // its entry was settled.
    const GrantResult result =
        TableEntry::Charge(args, amount, CoinPoolManager::Instance().PoolDelta(amount));
    if (result != GrantResult::Applied) {
        engine::LogError("LevelStartPayment: the wallet refused an entry of {} ({})", amount,
                         GrantResultName(result));
        return std::nullopt;
    }
    return amount;
}

}  // namespace quillo
