/*
 * Reads reward settings from the global config and puts the table's first row in place of a value
 * outside the accepted range. The getters differ in that range and in the table field they fall
 * back to.
 */
#include "game/features/RewardSettings.h"

#include "engine/core/Log.h"
#include "game/config/GlobalConfigManager.h"

namespace quillo::RewardSettings {
namespace {

const GlobalRow* TableRow() {
    const auto& table = GlobalConfigManager::Instance().GetTable();
    return table && !table->DataList().empty() ? &table->DataList().front() : nullptr;
}

// With a refresh time of -5 and 3600 in the table, this warns and returns 3600. Without a table
// row the fallback is 0.
template <class Field>
std::int32_t Checked(std::int32_t value, bool usable, Field field, const char* key) {
    if (usable) return value;
    const GlobalRow* row = TableRow();
    const std::int32_t fallback = row ? (row->*field)() : 0;
    engine::LogWarning("The setting {} of {} cannot be used; the table's {} stands", key, value,
                       fallback);
    return fallback;
}

}  // namespace

std::int64_t FreeRewardRefreshSeconds() {
    const std::int32_t value = GlobalConfigManager::Instance().GetFreeRewardRefreshTime();
    return Checked(value, value > 0, &GlobalRow::freeRewardRefreshTime, "free_reward_refresh_time");
}

std::int32_t DailyBonusLimit() {
    const std::int32_t value = GlobalConfigManager::Instance().GetDailyAdDailyBonus();
    // Zero is a usable limit here, unlike for the refresh time, which must be above 0.
    return Checked(value, value >= 0, &GlobalRow::dailyAdDailyBonus, "daily_ad_daily_bonus");
}

std::int32_t LuckyWheelLimit() {
    const std::int32_t value = GlobalConfigManager::Instance().GetDailyAdLuckyWheel();
    return Checked(value, value >= 0, &GlobalRow::dailyAdLuckyWheel, "daily_ad_lucky_wheel");
}

}  // namespace quillo::RewardSettings
