#pragma once

#include "game/config/rows/AdStrategyRow.h"
#include "game/config/rows/ConfigTable.h"

namespace quillo {

using TbAdStrategy = ConfigTable<AdStrategyRow>;

}  // namespace quillo
