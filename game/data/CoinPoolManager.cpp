/*
 * Moves coins in and out of the user cache's pool once the beginner protection is over, and turns
 * the balance into a percentage. Amounts arriving under protection are dropped, not made up later.
 */
#include "game/data/CoinPoolManager.h"

#include <algorithm>

#include "game/config/GlobalConfigManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/UserCacheData.h"

namespace quillo {

CoinPoolManager::Protection CoinPoolManager::StoredProtection() {
    return {[] { return GamePrefs::Instance().GetTotalPlayCount(); },
            [] { return GlobalConfigManager::Instance().GetNewbieGameProtectCount(); }};
}

CoinPoolManager& CoinPoolManager::Instance() {
    static CoinPoolManager instance;
    return instance;
}

bool CoinPoolManager::IsPastProtection() const {
    // With a protect count of 5, totals 0 to 4 are protected and 5 is past.
    return protection_.totalPlayCount() >= protection_.protectCount();
}

void CoinPoolManager::AddToCoinPool(std::int64_t amount) {
    if (IsPastProtection()) UserCacheData::Instance().AddCoinPool(amount);
}

void CoinPoolManager::TakeFromCoinPool(std::int64_t amount) {
    if (IsPastProtection()) UserCacheData::Instance().SubtractCoinPool(amount);
}

std::int32_t CoinPoolManager::GetCoinPoolPercent() const {
    const float pool = static_cast<float>(UserCacheData::Instance().GetCoinPool());
    // A pool of 100000 gives 0.5 * 0.5 * 100 = 25; 400000 or more reaches 100.
    const float percent = pool / static_cast<float>(kPoolScale) * 0.5f * 100.0f;
    // Clamped before the conversion: a float beyond the int range does not convert.
    return static_cast<std::int32_t>(std::clamp(percent, 0.0f, 100.0f));
}

}  // namespace quillo
