#pragma once

#include "game/config/rows/CardSetRow.h"
#include "game/config/rows/ConfigTable.h"

namespace quillo {

using TbCardSet = ConfigTable<CardSetRow>;

}  // namespace quillo
