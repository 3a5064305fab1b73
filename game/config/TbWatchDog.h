#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/WatchDogRow.h"

namespace quillo {

using TbWatchDog = ConfigTable<WatchDogRow>;

}  // namespace quillo
