#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/LuckyWheelRow.h"

namespace quillo {

using TbLuckyWheel = ConfigTable<LuckyWheelRow>;

}  // namespace quillo
