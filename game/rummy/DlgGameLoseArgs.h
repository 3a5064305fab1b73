#pragma once

#include <cstdint>

#include "game/rummy/GameSettlement.h"

namespace quillo {

// The argument of the lose dialog: the coins the round cost, shown with a minus sign.
struct DlgGameLoseArgs {
    std::int64_t coinsLost = 0;
    // The game's whole settlement, already applied by the table.
    TableSettlement settlement;
};

}  // namespace quillo
