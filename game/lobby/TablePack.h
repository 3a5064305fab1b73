#pragma once

#include <cstdint>

#include "game/lobby/GameBoardLauncherArgs.h"

namespace quillo {

// The card pack a table gives, which the room list, the level start and the table all show: Match
// by the room's pack level, Level by the winnings exponent.
std::int32_t PackForTable(GameMode mode, PackLevel packLevel, int winningsExponent);

}  // namespace quillo
