#pragma once

#include <cstdint>
#include <optional>

#include "game/lobby/GameBoardLauncherArgs.h"

namespace quillo {

// How a level game's entry is paid: the price, or (after an earned rewarded video) whatever the
// wallet holds.
enum class LevelStartEntry { Price, WholeBalance };

// Takes a level game's entry out of the wallet and adds it to the coin pool, both or neither,
// once, under the entry key of the game the arguments name (a fresh game when they name none).
// Returns the coins taken, or nothing when the wallet holds less than the price or refuses the
// entry (nothing is taken then). The one place the level start moves coins.
std::optional<std::int64_t> PayLevelStartEntry(GameBoardLauncherArgs& args, std::int64_t price,
                                               LevelStartEntry entry);

}  // namespace quillo
