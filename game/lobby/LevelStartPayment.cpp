#include "game/lobby/LevelStartPayment.h"

#include "engine/core/Log.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CoinPoolManager.h"
#include "game/data/GoodsManager.h"

namespace quillo {

std::optional<std::int64_t> PayLevelStartEntry(std::int64_t price, LevelStartEntry entry) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    std::int64_t amount = price;
    if (entry == LevelStartEntry::WholeBalance) {
        amount = wallet.GetCoins();
    } else if (price <= 0 || !wallet.HasEnoughCoins(price)) {
        return std::nullopt;
    }
    if (amount > 0) {
        if (!wallet.ConsumeGoods(GoodsId::Coin, amount)) {
            engine::LogError("LevelStartPayment: the wallet refused an entry of {}", amount);
            return std::nullopt;
        }
        CoinPoolManager::Instance().AddToCoinPool(amount);
    }
    return amount;
}

}  // namespace quillo
