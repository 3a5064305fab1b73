/*
 * Builds the day's wheel, chooses where a spin lands and pays the prize. LoadWheel gives the
 * wedges, which the caller passes to Spin; Spin draws a level by weight, then a wedge of that
 * level, and leaves the prize in the user cache. CollectPrize has to clear that prize before Spin
 * accepts another call. The cache is the shared state: wedge ids, spins made, extra weight and
 * waiting prize all live there, so they outlast the process.
 */
#include "game/features/LuckyWheelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/config/RandomUtil.h"
#include "game/config/TableAssetLoad.h"
#include "game/data/LocalCalendar.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/RewardGrant.h"
#include "game/features/RewardSettings.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {
namespace {

// LoadWheel checks a stored wheel against this order, and BuildWheel fills the same positions by
// hand; change both together, or every stored wheel is redrawn.
constexpr RewardLevel kLayout[LuckyWheelManager::kWedgeCount] = {
    RewardLevel::Big,   RewardLevel::Small,  RewardLevel::Middle, RewardLevel::Big,
    RewardLevel::Small, RewardLevel::Middle, RewardLevel::Big,    RewardLevel::Small};

// Picks a row with equal chances, or null from an empty list. Range includes its upper end, hence
// the size less one: three rows give an index from 0 to 2. With remove set, the row cannot be
// drawn again.
const LuckyWheelRow* Draw(std::vector<const LuckyWheelRow*>& rows, bool remove) {
    if (rows.empty()) return nullptr;
    const auto index =
        static_cast<std::size_t>(RandomUtil::Range(0, static_cast<int>(rows.size()) - 1));
    const LuckyWheelRow* row = rows[index];
    if (remove) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    return row;
}

PrizeItem PrizeOf(const LuckyWheelRow& row) {
    return PrizeItem(row.rewardItem().goodsItem().goodsId(), row.rewardItem().goodsItem().num());
}

}  // namespace

LuckyWheelManager& LuckyWheelManager::Instance() {
    static LuckyWheelManager instance(&LoadTableAssetAsync);
    return instance;
}

int LuckyWheelManager::GetSpinsLeft() const {
    // The clamp keeps a limit below the spins already made from going negative: limit 3 after 5
    // spins gives 0.
    return std::max(0, RewardSettings::LuckyWheelLimit() -
                           UserCacheData::Instance().GetLuckyWheelAdSpinsToday());
}

bool LuckyWheelManager::CanSpin() const {
    return UnlockManager::Instance().IsLuckyWheelUnlocked() && GetSpinsLeft() > 0;
}

bool LuckyWheelManager::NeedAutoPopupInThisSession() const {
    return CanSpin() && !OpenedInThisSession;
}

const LuckyWheelRow* LuckyWheelManager::GetRowById(std::int32_t id) const {
    const auto& table = GetTable();
    return table ? table->GetOrDefault(id) : nullptr;
}

std::vector<const LuckyWheelRow*> LuckyWheelManager::BuildWheel() const {
    std::vector<const LuckyWheelRow*> big, middle, small;
    if (const auto& table = GetTable()) {
        for (const LuckyWheelRow& row : table->DataList()) {
            // Any level other than Big or Middle lands in the small list.
            auto& list = row.Level() == RewardLevel::Big      ? big
                         : row.Level() == RewardLevel::Middle ? middle
                                                              : small;
            list.push_back(&row);
        }
    }
    if (big.size() < 2 || middle.size() < 2 || small.size() < 3)
        engine::LogError("Lucky wheel: the table lacks rows ({} Big, {} Middle, {} Small)",
                         big.size(), middle.size(), small.size());
    std::vector<const LuckyWheelRow*> wedges(kWedgeCount, nullptr);
    // Wedge 0's row is taken out, so neither other Big wedge repeats it. The draws for 3 and 6
    // leave their row in and may share one, which is why two Big rows are enough for three wedges.
    wedges[0] = Draw(big, true);
    wedges[3] = Draw(big, false);
    wedges[6] = Draw(big, false);
    wedges[2] = Draw(middle, true);
    wedges[5] = Draw(middle, true);
    wedges[1] = Draw(small, true);
    wedges[4] = Draw(small, true);
    wedges[7] = Draw(small, true);
    return wedges;
}

std::vector<const LuckyWheelRow*> LuckyWheelManager::LoadWheel() {
    UserCacheData& cache = UserCacheData::Instance();
    const auto& ids = cache.GetLuckyWheelAdIds();
    std::vector<const LuckyWheelRow*> wedges;
    // One unknown id or one row of the wrong level spoils the whole list. The loop stops there,
    // and the partly filled wedges are replaced below.
    bool sound = ids.size() == kWedgeCount;
    for (int i = 0; sound && i < kWedgeCount; ++i) {
        const LuckyWheelRow* row = GetRowById(ids[i]);
        sound = row && row->Level() == kLayout[i];
        wedges.push_back(row);
    }
    if (sound) return wedges;
    if (!ids.empty()) engine::LogWarning("Lucky wheel: today's stored wedges are damaged; redrawn");
    wedges = BuildWheel();
    // Only a full wheel is stored. One with gaps is still returned, but the next call draws again,
    // by which time the table may have loaded.
    if (std::all_of(wedges.begin(), wedges.end(), [](const LuckyWheelRow* row) { return row; }))
        cache.SetLuckyWheelAdIds(wedges);
    return wedges;
}

// With weights 50, 30 and 20, r below 50 is Small, 50 to 79 is Middle and 80 upwards is Big. Big
// takes whatever remains, so the extra weight in Spin's range raises only its chance.
RewardLevel LuckyWheelManager::LevelFor(int small, int middle, int /*big*/, int r) {
    if (r < small) return RewardLevel::Small;
    if (r < small + middle) return RewardLevel::Middle;
    return RewardLevel::Big;
}

// Wedge angles run negative, so a is first brought into 0 to 360. A pointer at -45 becomes 315;
// (315 - 22.5) / 45 is 6.5, rounded up to 7 steps, and 8 - 7 gives wedge 1.
int LuckyWheelManager::WedgeUnder(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a > 337.5f || a <= 22.5f) return 0;
    // (22.5, 67.5] is wedge 7, then one wedge less every 45 degrees.
    const int steps = static_cast<int>(std::ceil((a - 22.5f) / 45.0f));
    return kWedgeCount - steps;
}

// A zero in either field means no prize, which is why collecting writes zero to both.
bool LuckyWheelManager::HasPendingPrize() const {
    const auto [id, count] = UserCacheData::Instance().GetLuckyWheelLastPrize();
    return id != 0 && count != 0;
}

PrizeItem LuckyWheelManager::PendingPrize() const {
    const auto [id, count] = UserCacheData::Instance().GetLuckyWheelLastPrize();
    PrizeItem prize;
    prize.goodsId = id;
    prize.SetCount(count);
    return prize;
}

std::optional<int> LuckyWheelManager::Spin(std::span<const LuckyWheelRow* const> wedges) {
    if (HasPendingPrize()) {
        engine::LogWarning("Lucky wheel: a prize waits to be collected; the spin is refused");
        return std::nullopt;
    }
    if (GetSpinsLeft() <= 0 || wedges.size() != kWedgeCount) {
        engine::LogWarning("Lucky wheel: no spin can be made now");
        return std::nullopt;
    }
    // Indexed by the level's number. The first wedge of a level sets its weight, so three Big
    // wedges do not count three times.
    int weights[4] = {};
    bool seen[4] = {};
    for (const LuckyWheelRow* row : wedges) {
        if (!row) continue;
        const auto level = static_cast<std::size_t>(row->Level());
        if (level > 3 || seen[level]) continue;
        seen[level] = true;
        weights[level] = row->rewardItem().weight();
    }
    UserCacheData& cache = UserCacheData::Instance();
    const int extra = cache.GetLuckyWheelAdExtraWeight();
    const int r = RandomUtil::Range(0, weights[1] + weights[2] + weights[3] + extra);
    const RewardLevel level = LevelFor(weights[1], weights[2], weights[3], r);
    std::vector<int> ofLevel;
    for (int i = 0; i < kWedgeCount; ++i)
        if (wedges[static_cast<std::size_t>(i)] &&
            wedges[static_cast<std::size_t>(i)]->Level() == level)
            ofLevel.push_back(i);
    // The drawn level may have no wedge on an incomplete wheel; then all filled wedges share the
    // chance equally.
    if (ofLevel.empty())
        for (int i = 0; i < kWedgeCount; ++i)
            if (wedges[static_cast<std::size_t>(i)]) ofLevel.push_back(i);
    if (ofLevel.empty()) {
        engine::LogError("Lucky wheel: the wheel has no prize to land on");
        return std::nullopt;
    }
    const LuckyWheelRow* row = wedges[static_cast<std::size_t>(ofLevel[static_cast<std::size_t>(
        RandomUtil::Range(0, static_cast<int>(ofLevel.size()) - 1))])];
    // When wedges 3 and 6 share a row, the search returns 3 for either; the prize is the same.
    const int wedge =
        static_cast<int>(std::find(wedges.begin(), wedges.end(), row) - wedges.begin());
    // The weight, the spin and the prize in one save: a kill while the wheel turns neither loses
    // the prize nor gives the spin back.
    auto& wheel = cache.GetLuckyWheelCache();
    // Goes by the row landed on, not the level drawn. From 0, three spins without a Big give 10,
    // 20 and 30, and a Big sets it back to 0.
    wheel.set_ad_extra_big_prize_weight(row->Level() == RewardLevel::Big ? 0 : extra + kWeightStep);
    wheel.set_daily_ad_lucky_wheel_spinned(wheel.daily_ad_lucky_wheel_spinned() + 1);
    const PrizeItem prize = PrizeOf(*row);
    wheel.set_last_prize_id(prize.goodsId);
    wheel.set_last_prize_count(prize.Count());
    cache.Save();
    return wedge;
}

std::optional<PrizeItem> LuckyWheelManager::CollectPrize(bool doubled) {
    if (!HasPendingPrize()) return std::nullopt;
    PrizeItem prize = PendingPrize();
    // Only the local copy is doubled; the cache keeps the single count, so a failed payment leaves
    // the original prize.
    if (doubled) prize.SetCount(prize.Count() * 2);
    UserCacheData& cache = UserCacheData::Instance();
    const auto day = LocalCalendar::Today().time_since_epoch().count();
    // The spin count cannot rise while a prize waits, so a retry on the same day builds the same
    // key and the ledger can recognise it.
    PendingGrant grant{.key = "wheel:" + std::to_string(day) + ":" +
                              std::to_string(cache.GetLuckyWheelAdSpinsToday()),
                       .items = RewardGrant::Items(prize)};
    if (RewardGrant::IsCardPack(prize.goodsId)) {
        AnalyticsLogger::LogEvent("CC_PackInLuckyWheel");
        LumoEventBus::DispatchDeferred<EventID::OnCardPackGot>(1);
    }
    // The clearing is handed to the grant instead of following it, so payment and clearing reach
    // the save together.
    const GrantResult result = RewardGrant::Pending(grant, [&cache] {
        auto& wheel = cache.GetLuckyWheelCache();
        wheel.set_last_prize_id(0);
        wheel.set_last_prize_count(0);
    });
    if (result != GrantResult::Applied && result != GrantResult::AlreadyApplied) {
        engine::LogError("Lucky wheel: the prize was {}; it stays to collect",
                         GrantResultName(result));
        return std::nullopt;
    }
    // The key was paid before, yet the prize still waits in the cache. Left there, it would make
    // Spin refuse every further call.
    if (result == GrantResult::AlreadyApplied) cache.SetLuckyWheelLastPrize(0, 0);
    return prize;
}

}  // namespace quillo
