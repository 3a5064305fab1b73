/*
 * Pays rewards through the wallet's ledger and logs a trace line with the coin balance before and
 * after each payment. Pending leaves both the saving and the paying to one ledger call, while
 * Apply pays first and then clears the entry of the same key from the user cache. KeepUnsaved
 * writes such an entry without touching the wallet.
 */
#include "game/features/RewardGrant.h"

#include <string>

#include "game/data/AssetDataManager.h"
#include "game/data/GoodsManager.h"
#include "game/data/UserCacheData.h"

namespace quillo::RewardGrant {

GrantResult Pending(PendingGrant grant, const std::function<void()>& cacheChange) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    const std::int64_t before = wallet.GetCoins();
    const GrantResult result =
        wallet.Ledger().ApplyPending(grant, UserCacheData::Instance(), nullptr, cacheChange);
    LogLedgerGrant(grant.key, grant.items, before, wallet.GetCoins(), result);
    return result;
}

GrantResult Apply(std::string_view key, std::span<const AssetItem> items) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    const std::int64_t before = wallet.GetCoins();
    const GrantResult result = wallet.Ledger().Apply(key, items);
    LogLedgerGrant(key, items, before, wallet.GetCoins(), result);
    UserCacheData& cache = UserCacheData::Instance();
    // AlreadyApplied clears the entry too, since a key the ledger has paid must not stay pending.
    // After another result the entry stays in the cache.
    if (result == GrantResult::Applied || result == GrantResult::AlreadyApplied) {
        cache.RemovePendingGrant(key);
        cache.Save();
    }
    return result;
}

void KeepUnsaved(std::string_view key, std::span<const AssetItem> items) {
    UserCacheProto::PPendingGrant grant;
    grant.set_key(std::string(key));
    grant.set_level_passed(-1);
    for (const AssetItem& item : items) {
        auto* saved = grant.add_items();
        saved->set_id(item.id);
        saved->set_count(item.count);
    }
    UserCacheData::Instance().AddPendingGrant(grant);
}

std::vector<AssetItem> Items(const PrizeItem& prize) {
    // No goods id, or a count of 0 or less, gives an empty list rather than an item worth nothing.
    if (prize.goodsId == 0 || prize.Count() <= 0) return {};
    return {AssetItem{.id = prize.goodsId, .count = prize.Count()}};
}

bool IsCardPack(std::int32_t goodsId) {
    return goodsId >= GoodsId::CardPackFirst && goodsId <= GoodsId::CardPackLast;
}

}  // namespace quillo::RewardGrant
