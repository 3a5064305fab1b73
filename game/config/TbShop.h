#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/ShopRow.h"

namespace quillo {

using TbShop = ConfigTable<ShopRow>;

}  // namespace quillo
