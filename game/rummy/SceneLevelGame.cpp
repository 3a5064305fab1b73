/*
 * Sets up the table scene in two stages: Awake binds the canvases and equips the runtime node,
 * then Start reports ready and hides the loading screen.
 */
#include "game/rummy/SceneLevelGame.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/LevelProgressManager.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/GameSceneLauncher.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {

void SceneLevelGame::Awake() {
    WindowManager* window = WindowManager::Instance();
    // Without a window manager the canvases are bound with a null camera.
    BindCanvases(GetNode(), window ? window->uiCamera.Get() : nullptr);
    engine::Node* runtime = FindInSubtree(GetNode(), "GameRuntime");
    if (!runtime) {
        engine::LogError("SceneLevelGame: the table has no \"GameRuntime\"");
        return;
    }
    // GetOrAdd keeps a component the template already carries, so neither is doubled.
    runtime->GetOrAddComponent<GameRuntime>();
    runtime->GetOrAddComponent<GameSceneLauncher>();
}

void SceneLevelGame::Start() {
    SceneBehaviour::Start();
    RunReadyAction();
    MatchLoadingManager::Instance().HideMatchLoading();
    LevelProgressManager::Instance().TakeSnapshot();
}

}  // namespace quillo
