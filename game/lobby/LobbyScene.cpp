#include "game/lobby/LobbyScene.h"

#include "engine/core/Node.h"
#include "game/frame/CanvasBinding.h"
#include "game/frame/LaunchContext.h"
#include "game/frame/LumoEventBus.h"
#include "game/frame/WindowManager.h"

namespace quillo {

void LobbyScene::Awake() {
    args_ = LaunchContext::Instance().sceneData.As<LobbySceneArgs>();
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->uiCamera.Get() : nullptr);
}

void LobbyScene::Start() {
    SceneBehaviour::Start();
    mapReadyListener_ = LumoEventBus::Instance().AddListener<EventID::OnLevelMapReadyToGo>(
        this, &LobbyScene::RunReadyAction);
    RunReadyAction();
}

void LobbyScene::OnDestroy() {
    SceneBehaviour::OnDestroy();
    if (mapReadyListener_) mapReadyListener_->Unregister();
}

}  // namespace quillo
