#pragma once

#include <memory>
#include <string_view>

#include "game/lobby/LobbySceneArgs.h"
#include "game/rummy/GameBoardLauncherArgs.h"

namespace quillo {

// Where the result dialogs lead: the same table again through the matchmaking screen, or the
// lobby.
namespace GameResultRoad {

// Destroys the table behind the matchmaking screen, waits for the revealed opponents and opens
// the table again with them and the same arguments otherwise.
void ToTableThroughMatchmaking(std::shared_ptr<GameBoardLauncherArgs> args);

// The lobby, with or without an argument object.
void ToLobby(std::shared_ptr<LobbySceneArgs> args = nullptr);

// Where a player short of coins goes. The shop is not part of this build yet, so it is the lobby
// rather than a finished table; `caller` names the dialog in the log.
void ToShop(std::string_view caller);

}  // namespace GameResultRoad
}  // namespace quillo
