#include "game/tictactoe/TttGameScene.h"

#include "engine/core/Node.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"

namespace quillo {

void TttGameScene::Awake() {
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->uiCamera.Get() : nullptr);
}

void TttGameScene::Start() {
    cellsListener_ = LumoEventBus::Instance().AddListener<EventID::OnCellInitialized>(
        this, &TttGameScene::RunReadyAction);
    LumoEventBus::DispatchDeferred<EventID::OnCellInitialized>();
}

void TttGameScene::OnDestroy() {
    SceneBehaviour::OnDestroy();
    if (cellsListener_) cellsListener_->Unregister();
}

}  // namespace quillo
