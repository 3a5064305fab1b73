#pragma once

#include <memory>
#include <string_view>

#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/lobby/LobbySceneArgs.h"

namespace quillo {

// The roads between the lobby and a table: into a table through the matchmaking screen (from the
// lobby, or from a result dialog for the same table again), and back to the lobby.
namespace GameResultRoad {

// Shows the matchmaking screen unless it is already up, destroys the scene behind it, waits for
// the revealed opponents and opens the table with them and the given arguments otherwise.
void ToTableThroughMatchmaking(std::shared_ptr<GameBoardLauncherArgs> args);

// The lobby, with or without an argument object.
void ToLobby(std::shared_ptr<LobbySceneArgs> args = nullptr);

// Where a player short of coins goes from a finished table: the shop over the table, and the
// lobby once it closes (or at once when the shop cannot open); `caller` names the dialog in the
// log.
void ToShop(std::string_view caller);

}  // namespace GameResultRoad
}  // namespace quillo
