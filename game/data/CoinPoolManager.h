#pragma once

#include <cstdint>
#include <functional>

namespace quillo {

// The coin pool of the user cache: what the player paid into the game against what the game paid
// out. It stays untouched while the player is still a beginner (fewer games started than the
// newbie protection count). Main thread only.
class CoinPoolManager {
public:
    static constexpr std::int64_t kPoolScale = 200000;

    // The counters the beginner protection reads.
    struct Protection {
        std::function<std::int32_t()> totalPlayCount;  // games started
        std::function<std::int32_t()> protectCount;    // games under protection
    };
    // GamePrefs' play count and the global setting "newbie_game_protect_count".
    static Protection StoredProtection();

    static CoinPoolManager& Instance();

    explicit CoinPoolManager(Protection protection = StoredProtection())
        : protection_(std::move(protection)) {}

    void AddToCoinPool(std::int64_t amount);
    void TakeFromCoinPool(std::int64_t amount);
    // One percent per 4000 coins, from 0 (an empty or negative pool) to 100.
    std::int32_t GetCoinPoolPercent() const;
    std::int32_t GetCoinPoolEmptyPercent() const { return 100 - GetCoinPoolPercent(); }

    // What a change of the pool by `delta` comes to under the beginner protection: the delta,
    // or 0 while the player is still protected. For grants that carry the pool's change.
    std::int64_t PoolDelta(std::int64_t delta) const { return IsPastProtection() ? delta : 0; }

    // Both values are read at every call.
    bool IsPastProtection() const;

private:
    Protection protection_;
};

}  // namespace quillo
