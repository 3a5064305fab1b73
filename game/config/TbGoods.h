#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/GoodsRow.h"

namespace quillo {

using TbGoods = ConfigTable<GoodsRow>;

}  // namespace quillo
