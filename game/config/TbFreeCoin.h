#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/FreeCoinRow.h"

namespace quillo {

using TbFreeCoin = ConfigTable<FreeCoinRow>;

}  // namespace quillo
