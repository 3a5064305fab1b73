#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "game/data/AssetItem.h"
#include "game/data/GoodsLedger.h"
#include "game/data/PrizeItem.h"

namespace quillo {

// The rewards' two ways into the wallet, each printing the ledger's trace line. Main thread only.
namespace RewardGrant {

// Saves `cacheChange` and the grant in one user-cache save, then pays it.
GrantResult Pending(PendingGrant grant, const std::function<void()>& cacheChange);
// Pays a grant already saved in the user cache (or none), once, and drops it from the cache.
GrantResult Apply(std::string_view key, std::span<const AssetItem> items);
// A pending grant kept in the user cache without being paid yet; the caller saves the cache.
void KeepUnsaved(std::string_view key, std::span<const AssetItem> items);

std::vector<AssetItem> Items(const PrizeItem& prize);
bool IsCardPack(std::int32_t goodsId);

}  // namespace RewardGrant
}  // namespace quillo
