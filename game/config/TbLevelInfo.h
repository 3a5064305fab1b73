#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/LevelInfoRow.h"

namespace quillo {

using TbLevelInfo = ConfigTable<LevelInfoRow>;

}  // namespace quillo
