/*
 * Applies grants of goods to the wallet once per remembered key, and carries grants that also
 * touch the user cache or the level progress across a restart. Apply changes a copy of the wallet,
 * swaps it in, adds the key to the same contents and saves. ApplyPending saves the grant to the
 * cache as pending before it calls Apply, so ReplayPending can finish at a later start what was
 * cut off in between. The remembered keys tell both paths whether the wallet's part is already
 * done.
 */
#include "game/data/GoodsLedger.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "game/config/Saturating.h"
#include "game/data/AssetDataManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/AnalyticsLogger.h"

namespace quillo {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// The type of an item is not written; ReplayPending rebuilds each entry with type 0.
UserCacheProto::PPendingGrant ToProto(const PendingGrant& grant) {
    UserCacheProto::PPendingGrant out;
    out.set_key(grant.key);
    for (const AssetItem& item : grant.items) {
        auto* entry = out.add_items();
        entry->set_id(item.id);
        entry->set_count(item.count);
    }
    out.set_clear_withheld(grant.clearWithheld);
    out.set_pool_delta(grant.poolDelta);
    out.set_level_passed(grant.levelPassed);
    out.set_level_stars(grant.levelStars);
    return out;
}

}  // namespace

std::string_view GrantResultName(GrantResult result) {
    switch (result) {
        case GrantResult::Applied:
            return "applied";
        case GrantResult::AlreadyApplied:
            return "already applied";
        case GrantResult::Refused:
            return "refused";
        case GrantResult::NotLoaded:
            return "not loaded";
    }
    return "unknown";
}

void LogLedgerGrant(std::string_view key, std::span<const AssetItem> items, std::int64_t before,
                    std::int64_t after, GrantResult result) {
    // Builds lines such as "Ledger: game:42:win goods 3 x50 balance 100 -> 100 (applied)".
    std::string goods;
    for (const AssetItem& item : items) goods += fmt::format(" {} x{}", item.id, item.count);
    if (goods.empty()) goods = " none";
    engine::LogInfo("Ledger: {} goods{} balance {} -> {} ({})", key, goods, before, after,
                    GrantResultName(result));
}

GoodsLedger::GoodsLedger(AssetDataManager& wallet) : wallet_(wallet) {}

GoodsLedger::~GoodsLedger() = default;

// GameKey(42, "win") gives "game:42:win", so the same part of the same game makes the same key and
// is not granted twice.
std::string GoodsLedger::GameKey(std::int64_t gameId, std::string_view part) {
    return "game:" + std::to_string(gameId) + ":" + std::string(part);
}

bool GoodsLedger::Holds(std::string_view key) const {
    const auto& keys = wallet_.wallet_.grantKeys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void GoodsLedger::Remember(std::string key) {
    auto& keys = wallet_.wallet_.grantKeys;
    // New keys join at the back and the oldest are dropped first, so a repeat is recognised only
    // while its key is among the last kKeptKeys.
    keys.push_back(std::move(key));
    while (keys.size() > kKeptKeys) keys.pop_front();
}

GrantResult GoodsLedger::Apply(std::string_view key, std::span<const AssetItem> items,
                               bool clearWithheld) {
    if (!wallet_.CanChange("a grant")) return GrantResult::NotLoaded;
    if (key.empty()) {
        engine::LogError("A grant without a key was refused");
        return GrantResult::Refused;
    }
    if (Holds(key)) {
        engine::LogInfo("The grant {} was applied before; nothing changes", key);
        return GrantResult::AlreadyApplied;
    }
    // Worked on a copy, so that a refused consume leaves the wallet as it was.
    AssetDataManager::Contents next = wallet_.wallet_;
    // Kept apart rather than netted: +100 and -30 coins are logged as 100 earned and 30 spent.
    std::int64_t earned = 0;
    std::int64_t spent = 0;
    // Items act in order on the copy, so a later one can consume what an earlier one added: +5
    // then -3 of a goods not owned before leaves 2.
    for (const AssetItem& item : items) {
        if (item.count >= 0) {
            if (item.id == GoodsId::Coin) {
                next.coins = SaturatingAdd(next.coins, item.count);
                earned = SaturatingAdd(earned, item.count);
                continue;
            }
            auto held = std::find_if(next.items.begin(), next.items.end(),
                                     [&](const AssetItem& h) { return h.id == item.id; });
            if (held != next.items.end()) {
                held->count = SaturatingAdd(held->count, item.count);
            } else {
                next.items.push_back(item);
            }
            continue;
        }
        // The negation of the smallest count saturates like every other count.
        const std::int64_t amount = item.count == kMin ? kMax : -item.count;
        // A coin spend is cut to the balance instead of refused: 80 from 50 leaves 0. Other goods
        // must be covered in full.
        if (item.id == GoodsId::Coin) {
            next.coins =
                std::max<std::int64_t>(0, next.coins - std::min<std::int64_t>(next.coins, amount));
            spent = SaturatingAdd(spent, amount);
            continue;
        }
        auto held = std::find_if(next.items.begin(), next.items.end(),
                                 [&](const AssetItem& h) { return h.id == item.id; });
        if (held == next.items.end() || held->count < amount) {
            engine::LogWarning("The grant {} consumes {} of goods {} not owned; refused", key,
                               amount, item.id);
            return GrantResult::Refused;
        }
        held->count -= amount;
    }
    if (clearWithheld) {
        next.withheld.reset();
        next.withheldGameId = 0;
    }
    wallet_.wallet_ = std::move(next);
    // Must follow the move: the keys are part of the wallet's contents, so one added to the old
    // contents would be lost with them.
    Remember(std::string(key));
    wallet_.Save();
    if (earned > 0) AnalyticsLogger::LogEarnCoins(earned);
    if (spent > 0) AnalyticsLogger::LogSpendCoins(spent);
    AssetDataManager::NotifyUpdated();
    return GrantResult::Applied;
}

void GoodsLedger::WatchCache(UserCacheData& cache) {
    std::weak_ptr<int> alive = alive_;
    // The cache may run this check after the ledger is gone, so the weak pointer is tested before
    // the ledger is touched. A key must be in the wallet both in memory and on disk to count as
    // applied.
    cache.SetGrantAppliedCheck([this, alive](std::string_view key) {
        return !alive.expired() && Holds(key) && wallet_.HoldsOnDisk(key);
    });
}

GrantResult GoodsLedger::ApplyPending(const PendingGrant& grant, UserCacheData& cache,
                                      LevelProgressManager* levels,
                                      const std::function<void()>& cacheChange) {
    if (!wallet_.CanChange("a pending grant")) return GrantResult::NotLoaded;
    if (!cache.IsLoaded()) {
        engine::LogError("The user cache has not loaded yet; the grant {} was refused", grant.key);
        return GrantResult::NotLoaded;
    }
    if (grant.key.empty()) {
        engine::LogError("A grant without a key was refused");
        return GrantResult::Refused;
    }
    // Tested before the cache is touched, so a repeated grant neither moves the pool again nor
    // adds a pending entry.
    if (Holds(grant.key)) {
        engine::LogInfo("The grant {} was applied before; nothing changes", grant.key);
        return GrantResult::AlreadyApplied;
    }
    WatchCache(cache);
    cache.AddPendingGrant(ToProto(grant));
    // The pool change goes out in the same save as the pending entry, which is why ReplayPending
    // leaves the pool alone.
    if (grant.poolDelta != 0) cache.ChangeCoinPoolUnsaved(grant.poolDelta);
    if (cacheChange) cacheChange();
    cache.Save();
    const GrantResult result = Apply(grant.key, grant.items, grant.clearWithheld);
    if (result == GrantResult::Refused) {
        // Nothing of it may be replayed later either.
        cache.RemovePendingGrant(grant.key);
        if (grant.poolDelta != 0) cache.ChangeCoinPoolUnsaved(-grant.poolDelta);
        cache.Save();
        return result;
    }
    // A negative level means the grant passes none.
    if (levels && grant.levelPassed >= 0) RecordLevel(*levels, grant.levelPassed, grant.levelStars);
    return result;
}

// With 12 levels passed, level 11 returns at once if its stored stars are equal or better, while
// more stars or level 12 goes on.
void GoodsLedger::RecordLevel(LevelProgressManager& levels, int level, int stars) {
    // A replay finds the level already passed when only the wallet's save was lost.
    if (level < levels.GetTotalPassed() && levels.GetStars(level) >= stars) return;
    if (levels.GetCurLevel() != level && !levels.SetCurLevel(level)) {
        engine::LogError("The level {} passed with a grant is not open; not recorded", level);
        return;
    }
    levels.LevelPassed(stars);
}

int GoodsLedger::ReplayPending(UserCacheData& cache, LevelProgressManager* levels) {
    if (!wallet_.IsLoaded() || !cache.IsLoaded()) {
        engine::LogError("The pending grants wait for both stores; nothing was replayed");
        return 0;
    }
    WatchCache(cache);
    const std::vector<UserCacheProto::PPendingGrant> pending = cache.GetPendingGrants();
    int applied = 0;
    for (const UserCacheProto::PPendingGrant& grant : pending) {
        // A key already in the wallet skips Apply but still reaches RecordLevel, since the level
        // may not have been recorded before the stop.
        if (!Holds(grant.key())) {
            std::vector<AssetItem> items;
            for (const auto& item : grant.items())
                items.push_back(AssetItem{item.id(), item.count(), 0});
            const GrantResult result = Apply(grant.key(), items, grant.clear_withheld());
            engine::LogInfo("The pending grant {} was replayed: {}", grant.key(),
                            GrantResultName(result));
            if (result == GrantResult::Applied) ++applied;
            if (result != GrantResult::Applied) continue;
        }
        if (levels && grant.level_passed() >= 0)
            RecordLevel(*levels, grant.level_passed(), grant.level_stars());
    }
    if (!pending.empty()) {
        // The whole list goes, refused entries included, so none is tried again at the next start.
        cache.ClearPendingGrants();
        cache.Save();
    }
    return applied;
}

std::int64_t GoodsLedger::TakeGameId() {
    if (!wallet_.CanChange("a game id")) return 0;
    // The counter moves on and is saved with each id taken; at the largest value it stays there
    // instead of wrapping.
    const std::int64_t id = wallet_.wallet_.nextGameId;
    wallet_.wallet_.nextGameId = SaturatingAdd(id, 1);
    wallet_.Save();
    return id;
}

}  // namespace quillo
