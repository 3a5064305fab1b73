#pragma once

#include <string_view>

namespace quillo {

// The scenes of the app. SceneTutorial has no scene behind it; nothing opens it.
enum class SceneID : int {
    None = 0,
    SceneLobby = 1,
    SceneGame = 2,
    SceneTutorial = 3,
    SceneTicTacToeGame = 4,
    SceneTicTacToeLobby = 5,
};

// "SceneLobby", "SceneGame" ...; "SceneID(7)" for a value outside the list.
std::string_view SceneIDName(SceneID id);

}  // namespace quillo
