#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/RobotProfileRow.h"

namespace quillo {

using TbRobotProfile = ConfigTable<RobotProfileRow>;

}  // namespace quillo
