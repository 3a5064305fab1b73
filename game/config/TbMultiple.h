#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/MultipleRow.h"

namespace quillo {

using TbMultiple = ConfigTable<MultipleRow>;

}  // namespace quillo
