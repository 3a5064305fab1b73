#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/AssetItem.h"

namespace quillo {

class AssetDataManager;
class LevelProgressManager;
class UserCacheData;

// What a grant did.
enum class GrantResult {
    Applied,
    // The wallet already holds the key: nothing changed.
    AlreadyApplied,
    // A consume of goods not owned, or an empty key: nothing changed.
    Refused,
    // A store has not loaded yet: nothing changed.
    NotLoaded,
};

std::string_view GrantResultName(GrantResult result);

// The trace's line for a grant made outside a table's settlement ("Ledger: KEY goods ID xN ...
// balance B -> A (result)"); the auto-played run's check replays these coin balances in order.
void LogLedgerGrant(std::string_view key, std::span<const AssetItem> items, std::int64_t before,
                    std::int64_t after, GrantResult result);

// A grant that also changes the user cache: saved there first, applied to the wallet after.
struct PendingGrant {
    std::string key;
    // Added when the count is positive, consumed when negative.
    std::vector<AssetItem> items;
    bool clearWithheld = false;
    // Into the coin pool when positive, out of it when negative; already protection-checked.
    std::int64_t poolDelta = 0;
    // The level passed with the coins, -1 for none.
    int levelPassed = -1;
    int levelStars = 0;
};

// The one place where coins and goods change. Every grant carries a key that names it
// deterministically (a game's settlement, a day's bonus, a purchase); the wallet saves the key in
// the same write as the change and refuses it a second time, so a reward survives a kill at any
// moment without being paid twice. Owned by the wallet; main thread only.
class GoodsLedger {
public:
    static constexpr std::size_t kKeptKeys = 64;

    explicit GoodsLedger(AssetDataManager& wallet);
    ~GoodsLedger();
    GoodsLedger(const GoodsLedger&) = delete;
    GoodsLedger& operator=(const GoodsLedger&) = delete;

    // Adds or consumes every item and, when asked, clears the withheld coins, in one wallet save
    // that also records the key. Coins never go below 0; counts saturate.
    GrantResult Apply(std::string_view key, std::span<const AssetItem> items,
                      bool clearWithheld = false);
    bool Holds(std::string_view key) const;

    // Saves `cacheChange` (run on the cache's record before the save), the pool delta and the
    // grant in one user-cache save, then applies the grant and records the level passed.
    GrantResult ApplyPending(const PendingGrant& grant, UserCacheData& cache,
                             LevelProgressManager* levels = nullptr,
                             const std::function<void()>& cacheChange = {});
    // Start-up, once both stores have loaded: applies each pending grant the wallet lacks, records
    // a level passed the level file lacks, and drops the grants from the cache. Returns how many
    // grants were applied now.
    int ReplayPending(UserCacheData& cache, LevelProgressManager* levels);

    // A fresh game id for a table, saved in the wallet before it is handed out.
    std::int64_t TakeGameId();
    // "game:<id>:<part>", the key of one money step of a table's game.
    static std::string GameKey(std::int64_t gameId, std::string_view part);

private:
    friend class AssetDataManager;
    // Adds the key to the wallet's ring in memory; the caller saves.
    void Remember(std::string key);
    static void RecordLevel(LevelProgressManager& levels, int level, int stars);
    void WatchCache(UserCacheData& cache);

    AssetDataManager& wallet_;
    // Lets the cache's pruning check outlive this ledger safely.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quillo
