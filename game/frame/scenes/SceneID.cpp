/*
 * Maps scene ids to string literals, so the returned view stays valid for the whole run; a value
 * that matches no case gets one fixed fallback text.
 */
#include "game/frame/scenes/SceneID.h"

namespace quillo {

std::string_view SceneIDName(SceneID id) {
    switch (id) {
        case SceneID::None:
            return "None";
        case SceneID::SceneLobby:
            return "SceneLobby";
        case SceneID::SceneGame:
            return "SceneGame";
        case SceneID::SceneTutorial:
            return "SceneTutorial";
        case SceneID::SceneTicTacToeGame:
            return "SceneTicTacToeGame";
        case SceneID::SceneTicTacToeLobby:
            return "SceneTicTacToeLobby";
    }
    return "SceneID(?)";
}

}  // namespace quillo
