#include "game/rummy/SceneLevelGame.h"

#include "engine/core/Node.h"
#include "game/data/LevelProgressManager.h"
#include "game/frame/CanvasBinding.h"
#include "game/frame/WindowManager.h"

namespace quillo {

void SceneLevelGame::Awake() {
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->uiCamera.Get() : nullptr);
}

void SceneLevelGame::Start() {
    SceneBehaviour::Start();
    RunReadyAction();
    LevelProgressManager::Instance().TakeSnapshot();
}

}  // namespace quillo
