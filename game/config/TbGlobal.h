#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/GlobalRow.h"

namespace quillo {

using TbGlobal = ConfigTable<GlobalRow>;

}  // namespace quillo
