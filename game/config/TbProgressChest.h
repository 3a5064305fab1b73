#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/ProgressChestRow.h"

namespace quillo {

using TbProgressChest = ConfigTable<ProgressChestRow>;

}  // namespace quillo
