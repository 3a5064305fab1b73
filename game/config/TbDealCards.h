#pragma once

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/DealCardsRow.h"

namespace quillo {

using TbDealCards = ConfigTable<DealCardsRow>;

}  // namespace quillo
