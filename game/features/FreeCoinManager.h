#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/data/GoodsLedger.h"
#include "game/data/PrizeItem.h"
#include "game/data/UserCacheData.h"

namespace quillo {

enum class FreeCoinRewardState { Ready = 0, Freezing = 1, Waiting = 2, Watched = 3 };

// The service of free coins: one free reward on a timer and four rewards for videos a day, kept
// in the user cache's free-coins record. At start-up it is a launch module that loads its table
// and always reports. Every collection is paid through the ledger in the same save as the state
// change it makes, so that a kill can neither lose nor repeat it. Main thread only.
class FreeCoinManager final : public TableLaunchModule<TbFreeCoin> {
public:
    static constexpr const char* kNotificationTitle = "Quillo";
    static constexpr const char* kNotificationText =
        "♠️♥️♣️♦️ Free coins are ready!";
    static constexpr int kAdRewardCount = 4;

    // The process-wide one, loading its table through the asset system.
    static FreeCoinManager& Instance();

    explicit FreeCoinManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    FreeCoinManager(const FreeCoinManager&) = delete;
    FreeCoinManager& operator=(const FreeCoinManager&) = delete;

    // Set by the lobby when it queues the dialog to open by itself; this run only.
    bool OpenedInThisSession = false;

    // Creates the record when none is stored, and redraws what a damaged one holds.
    void Initialize();

    // A weighted draw among the rows of the level; null when it has none of positive weight.
    const FreeCoinRow* GetRewardByLevel(FreeCoinLevel level) const;
    // The row walked to by r in [0, total weight) over rows in order; null past the end.
    static const FreeCoinRow* PickRow(std::span<const FreeCoinRow* const> rows, int r);
    const RewardItem* GetRewardById(std::int32_t id) const;
    // The prize a row gives (a card pack as coins outside a season); empty for an unknown id.
    PrizeItem PrizeOf(std::int32_t id) const;

    FreeCoinRewardState GetRewardState(FreeCoinLevel level, std::int32_t id) const;
    FreeCoinRewardState GetLastRewardState() const;
    bool RewardsAvailable() const;
    bool NeedAutoPopupInThisSession() const;
    // Coins still to be had today: the free reward while Ready, every video not yet watched.
    std::int64_t GetCurrentCoinNumber() const;

    void RefreshFreeReward();
    void RefreshAdRewards();
    void AdRewardWatched(std::int32_t id);

    // Pays the free reward while it is Ready and draws the next one ("free-coin:<time>", the
    // time it became collectable). The paid prize, or none when nothing was paid.
    std::optional<PrizeItem> CollectFreeReward();
    // Pays the video reward of that row while it is Ready and marks it watched
    // ("free-coin-ad:<renewal time>:<position>"), then sends OnAdRewardWatched.
    std::optional<PrizeItem> CollectAdReward(std::int32_t id);

    // Announces the free reward for the time it becomes collectable, once the notification
    // service is set up, free coins are unlocked and the free-coins record exists.
    void ScheduleFreeCoinNotification();

    std::int32_t FreeRewardId() const;
    std::span<const std::int32_t> AdRewardIds() const;
    std::int64_t FreeRewardNextFreshTime() const;
    std::int64_t AdRewardsNextFreshTime() const;
    // free_reward_refresh_time; the table's value in place of a remote one of 0 or less.
    std::int64_t RefreshSeconds() const;

private:
    std::int32_t DrawFreeRewardId() const;
    void DrawAdRewardIds(UserCacheProto::PFreeCoinsCache& record) const;
    void RefreshFreeRewardUnsaved();
};

// Local midnight at the start of tomorrow, as stored.
std::int64_t StartOfTomorrowPacked();

}  // namespace quillo
