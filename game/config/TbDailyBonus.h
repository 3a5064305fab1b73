#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/DailyBonusRow.h"

namespace quillo {

using TbDailyBonus = ConfigTable<DailyBonusRow>;

}  // namespace quillo
