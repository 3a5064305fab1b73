#pragma once

#include "game/config/rows/AvatarRow.h"
#include "game/config/rows/ConfigTable.h"

namespace quillo {

using TbAvatar = ConfigTable<AvatarRow>;

}  // namespace quillo
