/*
 * Keeps the free-coins record and decides what may be collected from it. Initialize creates or
 * repairs the record; after that the state of a reward is not stored but worked out from the time
 * of the free reward and the list of watched video positions, which lets the videos open one after
 * another. To collect, a method checks that state, builds a grant whose key comes from the record,
 * and hands the matching change of the record to RewardGrant::Pending together with the grant.
 * Nothing is reported as paid unless the grant was applied.
 */
#include "game/features/FreeCoinManager.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PackedTime.h"
#include "game/config/RandomUtil.h"
#include "game/config/TableAssetLoad.h"
#include "game/data/GoodsManager.h"
#include "game/data/LocalCalendar.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/RewardGrant.h"
#include "game/features/RewardSettings.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/services/GameNotificationsManager.h"

namespace quillo {
namespace {

// The order matters: entry i is the level of ad_reward_ids(i), and the watched list stores these
// same positions, 0 to 3.
constexpr FreeCoinLevel kAdLevels[FreeCoinManager::kAdRewardCount] = {
    FreeCoinLevel::Level2, FreeCoinLevel::Level3, FreeCoinLevel::Level4, FreeCoinLevel::Level5};

UserCacheProto::PFreeCoinsCache* Record() {
    return UserCacheData::Instance().GetFreeCoinsCache();
}

// Gives the place of the id in the stored draw, or -1 when it is absent; test for that before
// using the result as an index into kAdLevels.
int PositionOf(const UserCacheProto::PFreeCoinsCache& record, std::int32_t id) {
    const auto& ids = record.ad_reward_ids();
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

bool Watched(const UserCacheProto::PFreeCoinsCache& record, int position) {
    const auto& watched = record.ad_reward_watched_indexes();
    return std::find(watched.begin(), watched.end(), position) != watched.end();
}

}  // namespace

// At 23:59 local time the result is one minute ahead.
std::int64_t StartOfTomorrowPacked() {
    const engine::LocalTime midnight{LocalCalendar::Today() + std::chrono::days{1}};
    return engine::PackedTime::Pack(midnight, LocalCalendar::OffsetAt());
}

FreeCoinManager& FreeCoinManager::Instance() {
    static FreeCoinManager instance(&LoadTableAssetAsync);
    return instance;
}

// Rows take up consecutive stretches as long as their weights. With weights 10, 0 and 30, r from 0
// to 9 gives the first row and r from 10 to 39 the third; the second is skipped, and 40 or a
// negative r gives null.
const FreeCoinRow* FreeCoinManager::PickRow(std::span<const FreeCoinRow* const> rows, int r) {
    int sum = 0;
    for (const FreeCoinRow* row : rows) {
        const int weight = row->rewardItem().weight();
        if (weight <= 0) continue;
        if (r >= sum && r < sum + weight) return row;
        sum += weight;
    }
    return nullptr;
}

const FreeCoinRow* FreeCoinManager::GetRewardByLevel(FreeCoinLevel level) const {
    std::vector<const FreeCoinRow*> rows;
    int total = 0;
    if (const auto& table = GetTable()) {
        for (const FreeCoinRow& row : table->DataList()) {
            if (row.level() != level) continue;
            rows.push_back(&row);
            // A negative weight counts as 0, as it does in PickRow; subtracting it would shrink
            // the range and put the end of the last rows out of reach.
            total += std::max(0, row.rewardItem().weight());
        }
    }
    if (total <= 0) {
        engine::LogError("Free coins: no reward of level {} can be drawn", static_cast<int>(level));
        return nullptr;
    }
    // With weights 10 and 30 the number stays within 0 to 39, the stretch PickRow covers. The
    // pointer returned leads into the table, so it must not outlive it.
    return PickRow(rows, RandomUtil::Range(0, total - 1));
}

const RewardItem* FreeCoinManager::GetRewardById(std::int32_t id) const {
    const auto& table = GetTable();
    const FreeCoinRow* row = table ? table->GetOrDefault(id) : nullptr;
    return row ? &row->rewardItem() : nullptr;
}

PrizeItem FreeCoinManager::PrizeOf(std::int32_t id) const {
    const RewardItem* reward = GetRewardById(id);
    if (!reward) return {};
    return PrizeItem(reward->goodsItem().goodsId(), reward->goodsItem().num());
}

std::int32_t FreeCoinManager::DrawFreeRewardId() const {
    const FreeCoinRow* row = GetRewardByLevel(FreeCoinLevel::Level1);
    return row ? row->id() : 0;
}

void FreeCoinManager::DrawAdRewardIds(UserCacheProto::PFreeCoinsCache& record) const {
    // Watched positions refer to the old ids, so the two lists are cleared together.
    record.clear_ad_reward_ids();
    record.clear_ad_reward_watched_indexes();
    for (FreeCoinLevel level : kAdLevels) {
        const FreeCoinRow* row = GetRewardByLevel(level);
        // A failed draw still adds an entry, 0, so that the levels after it keep their positions.
        record.add_ad_reward_ids(row ? row->id() : 0);
    }
}

void FreeCoinManager::Initialize() {
    UserCacheData& cache = UserCacheData::Instance();
    // Before the cache has loaded, a missing record cannot be told from one not yet read, so none
    // is created.
    if (!cache.IsLoaded()) {
        engine::LogError("Free coins: the user cache has not loaded; no record is made");
        return;
    }
    if (!Record()) {
        UserCacheProto::PFreeCoinsCache fresh;
        // A time one minute in the past makes the first free reward Ready at once.
        fresh.set_free_reward_next_time(LocalCalendar::NowPackedPlus(-std::chrono::minutes{1}));
        fresh.set_free_reward_id(DrawFreeRewardId());
        fresh.set_next_fresh_time(StartOfTomorrowPacked());
        DrawAdRewardIds(fresh);
        cache.SetFreeCoinsCache(fresh);
        return;
    }
    auto& record = *Record();
    bool repaired = false;
    // Without a table no id can be looked up, so the stored one is kept; drawing then would put 0
    // in its place.
    if (GetTable() && !GetTable()->GetOrDefault(record.free_reward_id())) {
        engine::LogWarning("Free coins: the stored free reward {} is unknown; drawn again",
                           record.free_reward_id());
        record.set_free_reward_id(DrawFreeRewardId());
        repaired = true;
    }
    // The ids must number four and, when the table is there, each must have a row of the level its
    // position calls for. An id that is known but stands at the wrong position therefore also
    // fails.
    bool idsSound = record.ad_reward_ids_size() == kAdRewardCount;
    for (int i = 0; idsSound && i < kAdRewardCount; ++i) {
        const std::int32_t id = record.ad_reward_ids(i);
        const FreeCoinRow* row = GetTable() ? GetTable()->GetOrDefault(id) : nullptr;
        if (GetTable() && (!row || row->level() != kAdLevels[i])) idsSound = false;
    }
    for (std::int32_t position : record.ad_reward_watched_indexes())
        if (position < 0 || position >= kAdRewardCount) idsSound = false;
    if (!idsSound) {
        engine::LogWarning("Free coins: the stored video rewards are damaged; drawn again");
        // This clears the watched marks too, but leaves next_fresh_time alone, so the daily
        // renewal stays due when it was.
        DrawAdRewardIds(record);
        repaired = true;
    }
    if (repaired) cache.Save();
}

// The id counts for videos only; Level1 goes by time, and the exact second of
// free_reward_next_time is already Ready. For videos, with positions 0 and 1 watched, 0 and 1 are
// Watched, 2 is Ready and 3 is Waiting.
FreeCoinRewardState FreeCoinManager::GetRewardState(FreeCoinLevel level, std::int32_t id) const {
    const auto* record = UserCacheData::Instance().GetFreeCoinsCache();
    if (!record) return FreeCoinRewardState::Waiting;
    if (level == FreeCoinLevel::Level1)
        return record->free_reward_next_time() <= LocalCalendar::NowPacked()
                   ? FreeCoinRewardState::Ready
                   : FreeCoinRewardState::Freezing;
    const int position = PositionOf(*record, id);
    const auto& watched = record->ad_reward_watched_indexes();
    if (watched.empty())
        return position <= 0 ? FreeCoinRewardState::Ready : FreeCoinRewardState::Waiting;
    if (Watched(*record, position)) return FreeCoinRewardState::Watched;
    // Looks at the last mark alone, which relies on marks being appended in the order of the
    // positions.
    return position == watched[watched.size() - 1] + 1 ? FreeCoinRewardState::Ready
                                                       : FreeCoinRewardState::Waiting;
}

// Videos open in order, so once the last one is Watched none is left; RewardsAvailable relies on
// this.
FreeCoinRewardState FreeCoinManager::GetLastRewardState() const {
    const auto* record = UserCacheData::Instance().GetFreeCoinsCache();
    if (!record || record->ad_reward_ids().empty()) return FreeCoinRewardState::Waiting;
    const auto& ids = record->ad_reward_ids();
    // Level5 serves to pick the video branch; beyond telling Level1 apart, the level does not
    // affect the state.
    return GetRewardState(FreeCoinLevel::Level5, ids[ids.size() - 1]);
}

bool FreeCoinManager::RewardsAvailable() const {
    if (!UnlockManager::Instance().IsFreeCoinUnlocked() || !Record()) return false;
    return GetRewardState(FreeCoinLevel::Level1, FreeRewardId()) == FreeCoinRewardState::Ready ||
           GetLastRewardState() != FreeCoinRewardState::Watched;
}

bool FreeCoinManager::NeedAutoPopupInThisSession() const {
    return RewardsAvailable() && !OpenedInThisSession;
}

// Goods other than coins add 0. With a Ready free reward of 100 coins, a watched video of 200, a
// Ready one of 300, a card pack and a Waiting one of 500, the result is 100 + 300 + 500 = 900.
std::int64_t FreeCoinManager::GetCurrentCoinNumber() const {
    const auto* record = Record();
    if (!UnlockManager::Instance().IsFreeCoinUnlocked() || !record) return 0;
    auto coins = [this](std::int32_t id) -> std::int64_t {
        const RewardItem* reward = GetRewardById(id);
        return reward && reward->goodsItem().goodsId() == GoodsId::Coin ? reward->goodsItem().num()
                                                                        : 0;
    };
    std::int64_t total = 0;
    if (GetRewardState(FreeCoinLevel::Level1, record->free_reward_id()) ==
        FreeCoinRewardState::Ready)
        total += coins(record->free_reward_id());
    for (int i = 0; i < record->ad_reward_ids_size(); ++i) {
        const std::int32_t id = record->ad_reward_ids(i);
        // The minimum keeps the index inside kAdLevels should the record hold more than four ids.
        const FreeCoinRewardState state =
            GetRewardState(kAdLevels[std::min(i, kAdRewardCount - 1)], id);
        if (state == FreeCoinRewardState::Ready || state == FreeCoinRewardState::Waiting)
            total += coins(id);
    }
    return total;
}

// Saving is left to the caller: CollectFreeReward runs this as part of a grant, where a save of
// its own would part the new time from the payment.
void FreeCoinManager::RefreshFreeRewardUnsaved() {
    auto* record = Record();
    if (!record) return;
    record->set_free_reward_id(DrawFreeRewardId());
    record->set_free_reward_next_time(
        LocalCalendar::NowPackedPlus(std::chrono::seconds{RefreshSeconds()}));
}

void FreeCoinManager::RefreshFreeReward() {
    if (!Record()) return;
    RefreshFreeRewardUnsaved();
    UserCacheData::Instance().Save();
    // Has to follow the change, as the notification takes its time from the record.
    ScheduleFreeCoinNotification();
}

void FreeCoinManager::RefreshAdRewards() {
    auto* record = Record();
    if (!record) return;
    DrawAdRewardIds(*record);
    // The new time also enters the key that CollectAdReward builds, so the same position gets a
    // fresh key after the renewal.
    record->set_next_fresh_time(StartOfTomorrowPacked());
    UserCacheData::Instance().Save();
}

// Marks the video without paying for it; CollectAdReward does both through one grant.
void FreeCoinManager::AdRewardWatched(std::int32_t id) {
    auto* record = Record();
    if (!record) return;
    record->add_ad_reward_watched_indexes(PositionOf(*record, id));
    UserCacheData::Instance().Save();
    LumoEventBus::DispatchDeferred<EventID::OnAdRewardWatched>();
}

std::optional<PrizeItem> FreeCoinManager::CollectFreeReward() {
    auto* record = Record();
    if (!record || GetRewardState(FreeCoinLevel::Level1, record->free_reward_id()) !=
                       FreeCoinRewardState::Ready) {
        engine::LogWarning("Free coins: the free reward is not ready; nothing is paid");
        return std::nullopt;
    }
    // Copied out before the grant, because applying it draws another reward into the record.
    const PrizeItem prize = PrizeOf(record->free_reward_id());
    // The key stays the same while this reward is uncollected, so a repeated attempt carries the
    // same one; the next reward has its own time and with it another key.
    PendingGrant grant{.key = "free-coin:" + std::to_string(record->free_reward_next_time()),
                       .items = RewardGrant::Items(prize)};
    if (grant.items.empty()) {
        engine::LogError("Free coins: the free reward {} has no prize; a new one is drawn",
                         record->free_reward_id());
        // Without a new draw the cell would stay Ready on a reward that cannot be paid.
        RefreshFreeReward();
        return std::nullopt;
    }
    const GrantResult result = RewardGrant::Pending(grant, [this] { RefreshFreeRewardUnsaved(); });
    if (result != GrantResult::Applied) return std::nullopt;
    // By now the record holds the next reward's time, which is the one to announce.
    ScheduleFreeCoinNotification();
    return prize;
}

std::optional<PrizeItem> FreeCoinManager::CollectAdReward(std::int32_t id) {
    auto* record = Record();
    const int position = record ? PositionOf(*record, id) : -1;
    // The position is tested first because it is also the index into kAdLevels; a missing record
    // gives -1 as well, so record is not null below this check.
    if (position < 0 || GetRewardState(kAdLevels[position], id) != FreeCoinRewardState::Ready) {
        engine::LogWarning("Free coins: the video reward {} is not ready; nothing is paid", id);
        return std::nullopt;
    }
    const PrizeItem prize = PrizeOf(id);
    PendingGrant grant{.key = "free-coin-ad:" + std::to_string(record->next_fresh_time()) + ":" +
                              std::to_string(position),
                       .items = RewardGrant::Items(prize)};
    // Holds a raw pointer to the record, so it has to run while that record is still in place.
    const auto markWatched = [record, position] {
        record->add_ad_reward_watched_indexes(position);
    };
    // Left unwatched, a row without a prize would keep the videos after it Waiting until the next
    // renewal.
    if (grant.items.empty()) {
        engine::LogError("Free coins: the video reward {} has no prize; it counts as watched", id);
        markWatched();
        UserCacheData::Instance().Save();
        LumoEventBus::DispatchDeferred<EventID::OnAdRewardWatched>();
        return std::nullopt;
    }
    const GrantResult result = RewardGrant::Pending(grant, markWatched);
    if (result != GrantResult::Applied) return std::nullopt;
    // Sent after the grant has been applied, so listeners find the position already marked.
    LumoEventBus::DispatchDeferred<EventID::OnAdRewardWatched>();
    return prize;
}

void FreeCoinManager::ScheduleFreeCoinNotification() {
    GameNotificationsManager& notifications = GameNotificationsManager::Instance();
    if (!notifications.Initialized() || !UnlockManager::Instance().IsFreeCoinUnlocked()) return;
    const UserCacheProto::PFreeCoinsCache* record = UserCacheData::Instance().GetFreeCoinsCache();
    if (!record) return;
    // Drops fractions of a second: 12:00:05.7 becomes 12:00:05.
    const auto fireTime = std::chrono::floor<std::chrono::seconds>(
        LocalCalendar::ToLocal(record->free_reward_next_time()));
    notifications.SendNotification(kNotificationTitle, kNotificationText, fireTime, std::nullopt,
                                   true);
}

std::int32_t FreeCoinManager::FreeRewardId() const {
    const auto* record = Record();
    return record ? record->free_reward_id() : 0;
}

// The span looks straight into the record without copying; do not keep it across a redraw of the
// ids or a replacement of the record.
std::span<const std::int32_t> FreeCoinManager::AdRewardIds() const {
    const auto* record = Record();
    if (!record) return {};
    return {record->ad_reward_ids().data(), static_cast<std::size_t>(record->ad_reward_ids_size())};
}

// Without a record this gives 0, the target for which FreeCoinCountDown::UpdateTime starts no
// timer.
std::int64_t FreeCoinManager::FreeRewardNextFreshTime() const {
    const auto* record = Record();
    return record ? record->free_reward_next_time() : 0;
}

std::int64_t FreeCoinManager::AdRewardsNextFreshTime() const {
    const auto* record = Record();
    return record ? record->next_fresh_time() : 0;
}

std::int64_t FreeCoinManager::RefreshSeconds() const {
    return RewardSettings::FreeRewardRefreshSeconds();
}

}  // namespace quillo
