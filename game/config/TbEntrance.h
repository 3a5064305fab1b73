#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/EntranceRow.h"

namespace quillo {

using TbEntrance = ConfigTable<EntranceRow>;

}  // namespace quillo
