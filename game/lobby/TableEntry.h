#pragma once

#include <cstdint>

#include "game/data/GoodsLedger.h"
#include "game/lobby/GameBoardLauncherArgs.h"

namespace quillo {

// The entry of a game at a table: takes the game's id (when the arguments have none yet) and
// charges the entry under "game:<id>:entry", coins and coin pool together, once. Main thread only.
class TableEntry {
public:
    // `coins` are taken from the wallet (never below 0); `poolDelta` goes into the coin pool
    // as it is (pass CoinPoolManager::PoolDelta(...) for the beginner protection).
    static GrantResult Charge(GameBoardLauncherArgs& args, std::int64_t coins,
                              std::int64_t poolDelta = 0);
    // The table of a charged game could not open: gives the entry back (coins and coin pool)
    // under "game:<id>:refund", once. Nothing for a game that charged nothing.
    static GrantResult Refund(GameBoardLauncherArgs& args);
    // Gives the arguments a fresh game id, for a road into a table that reuses them.
    static std::int64_t NewGame(GameBoardLauncherArgs& args);
};

}  // namespace quillo
