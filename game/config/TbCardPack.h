#pragma once

#include "game/config/rows/CardPackRow.h"
#include "game/config/rows/ConfigTable.h"

namespace quillo {

using TbCardPack = ConfigTable<CardPackRow>;

}  // namespace quillo
