#pragma once

#include "game/config/rows/CardRow.h"
#include "game/config/rows/ConfigTable.h"

namespace quillo {

using TbCard = ConfigTable<CardRow>;

}  // namespace quillo
