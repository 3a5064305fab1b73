#pragma once

#include <cstdint>

namespace quillo::RewardSettings {

// The global settings of the rewards, with the table's own value (warned) in place of a remote
// one that cannot be meant: a refresh time of 0 or less, a negative daily limit.
std::int64_t FreeRewardRefreshSeconds();
std::int32_t DailyBonusLimit();
std::int32_t LuckyWheelLimit();

}  // namespace quillo::RewardSettings
