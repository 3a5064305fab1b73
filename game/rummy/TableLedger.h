#pragma once

#include <cstdint>

#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/rummy/GameSettlement.h"

namespace quillo {

class GamePackManager;

// The money steps of one game at a table, each under its own key from the game's id, so that a
// kill at any save neither pays twice nor loses a payment. Main thread only.
class TableLedger {
public:
    // The game's id, taken from the wallet's counter when no road into the table took one.
    static std::int64_t GameIdOf(GameBoardLauncherArgs& args);

    // A table starting its game: arguments without an id, or with one already settled (reused
    // by a caller), get a fresh id.
    static void BeginGame(GameBoardLauncherArgs& args);

    // Applies the game's settlement ("game:<id>:settle"): the coins, the withheld stake, the
    // coin pool and, for a won level, the level passed, all applied together or not at all.
    // Logs one "Settlement:" line.
    static void Apply(const TableSettlement& settlement, GameBoardLauncherArgs& args);

    // The card pack found in a won game ("game:<id>:pack").
    static void GrantPack(GamePackManager& packs, GameBoardLauncherArgs& args);
};

}  // namespace quillo
