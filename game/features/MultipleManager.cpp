/*
 * Decides whether the multiplier is on offer, draws a row for the panel and pays out the extra
 * coins. The offer check and the payout share the daily use count in UserCacheData: the one reads
 * it, the other raises it.
 */
#include "game/features/MultipleManager.h"

#include "engine/core/Log.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/RandomUtil.h"
#include "game/config/TableAssetLoad.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CoinPoolManager.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"

namespace quillo {

MultipleManager& MultipleManager::Instance() {
    static MultipleManager instance(&LoadTableAssetAsync);
    return instance;
}

bool MultipleManager::IsAvailable() const {
    return IsAvailable(UnlockManager::Instance().IsMultipleUnlocked(),
                       UserCacheData::Instance().GetAdMultipleUsed(),
                       GlobalConfigManager::Instance().GetDailyMultipleFrequency());
}

// Kept free of services, so the rule depends on its arguments alone: with a frequency of 3, two
// uses leave the offer open and three close it.
bool MultipleManager::IsAvailable(bool unlocked, int usedToday, int dailyFrequency) {
    return unlocked && usedToday < dailyFrequency;
}

const MultipleRow* MultipleManager::RandomMultipleRow() const {
    const auto& table = GetTable();
    if (!table || table->DataList().empty()) {
        engine::LogError("MultipleManager: no multiplier rows loaded");
        return nullptr;
    }
    const auto& rows = table->DataList();
    // Points into the table's own list, so the row must not be used after the table is gone.
    return &rows[static_cast<std::size_t>(RandomUtil::Range(0, static_cast<int>(rows.size()) - 1))];
}

// For 100 extra coins the grant holds 100 coins, and the pool change is derived from -100. The use
// count is raised in the callback handed to the ledger, not separately afterwards.
GrantResult MultipleManager::ClaimExtraCoins(std::int64_t gameId, std::int64_t extraCoins) {
    PendingGrant grant;
    grant.key = GoodsLedger::GameKey(gameId, "multiple");
    grant.items.push_back(AssetItem{GoodsId::Coin, extraCoins, 0});
    grant.poolDelta = CoinPoolManager::Instance().PoolDelta(-extraCoins);
    UserCacheData& cache = UserCacheData::Instance();
    const GrantResult result = AssetDataManager::Instance().Ledger().ApplyPending(
        grant, cache, nullptr,
        [&cache] { cache.SetAdMultipleUsed(cache.GetAdMultipleUsed() + 1); });
    engine::LogInfo("Ledger: game {} multiplier payout {:+} ({})", gameId, extraCoins,
                    GrantResultName(result));
    return result;
}

}  // namespace quillo
