#include "game/tictactoe/TttLobbyScene.h"

#include "engine/core/Node.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"

namespace quillo {

void TttLobbyScene::Awake() {
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->uiCamera.Get() : nullptr);
}

void TttLobbyScene::Start() {
    SceneBehaviour::Start();
    RunReadyAction();
}

}  // namespace quillo
