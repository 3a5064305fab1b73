#pragma once

#include "game/config/rows/CardCrownExchangeRow.h"
#include "game/config/rows/ConfigTable.h"

namespace quillo {

using TbCardCrownExchange = ConfigTable<CardCrownExchangeRow>;

}  // namespace quillo
