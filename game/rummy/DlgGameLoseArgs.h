#pragma once

#include <cstdint>

#include "game/rummy/GameSettlement.h"
#include "game/rummy/TableContext.h"

namespace quillo {

// The argument of the lose dialog: the coins the round cost, shown with a minus sign.
struct DlgGameLoseArgs {
    std::int64_t coinsLost = 0;
    // The game's whole settlement, already applied by the table.
    TableSettlement settlement;
    // The table left or lost: its mode, stake and arguments lead on, its sounds play.
    TableContext table;
};

}  // namespace quillo
