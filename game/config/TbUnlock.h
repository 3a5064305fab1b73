#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/UnlockRow.h"

namespace quillo {

using TbUnlock = ConfigTable<UnlockRow>;

}  // namespace quillo
