#pragma once

#include <cstdint>
#include <vector>

#include "engine/storage/Obscured.h"
#include "game/config/rows/ConfigEnums.h"
#include "game/config/rows/RobotProfileRow.h"
#include "game/frame/scenes/SceneID.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {

using rummy::GameMode;

// The argument object of the rummy table, handed over through the launch context. The same
// object is reused for a rematch or the next challenge game.
struct GameBoardLauncherArgs {
    SceneID sceneId = SceneID::SceneGame;
    GameMode gameMode = GameMode::Level;
    // Seats in play including the human, 2 to 5.
    int playerNumber = 2;
    // Level winnings are multiplied by 2 to this power (0 to 2).
    engine::Obscured<std::int32_t> winningsExponent = 0;
    // Match: coins per point of the room; level: the level's stake.
    engine::Obscured<std::int64_t> stake = 0;
    // House fee in percent (match).
    float feeRate = 0;
    // Card-pack tier of the room; 0 (unset) in level games.
    PackLevel packLevel = static_cast<PackLevel>(0);
    // The game's id from the wallet's counter; the keys of its money steps derive from it (see
    // GoodsLedger::GameKey). 0 until a road into a table takes one.
    std::int64_t gameId = 0;
    // The coins the game's entry charged (for the settlement's record).
    std::int64_t entryCharged = 0;
    // What the entry put into the coin pool, taken out again should the table not open.
    std::int64_t entryPoolDelta = 0;
    // One profile per robot seat, in seat order.
    std::vector<RobotProfileRow> opponentProfiles;
};

}  // namespace quillo
