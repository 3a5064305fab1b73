/*
 * Sets up the board scene around the game runtime and decides when the scene counts as ready.
 * Awake adds the runtime to the scene's own node, and Start then looks at its model: with one,
 * readiness waits for the cells event, without one it is reported at once.
 */
#include "game/tictactoe/TttGameScene.h"

#include <string>

#include "engine/core/Node.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/tictactoe/DlgTttGameResult.h"
#include "game/tictactoe/TttGameRuntime.h"

namespace quillo {

void TttGameScene::Awake() {
    engine::Node& node = GetNode();
    WindowManager* window = WindowManager::Instance();
    BindCanvases(node, window ? window->uiCamera.Get() : nullptr);
    if (engine::Node* safe = FindRequired(node, "SafeArea", "TttGameScene"))
        safe->GetOrAddComponent<LumoSafeArea>();
    if (engine::Node* bg = FindRequired(node, "LumoSceneBg", "TttGameScene"))
        bg->GetOrAddComponent<LumoSceneBg>();
    runtime_ = node.GetOrAddComponent<TttGameRuntime>();
}

void TttGameScene::Start() {
    // Both result dialogs are registered before any game can end, since the runtime opens them by
    // type.
    if (DialogManager* dialogs = DialogManager::Instance()) {
        dialogs->RegisterDialogs<DlgTttGameResultDraw>(std::string(DlgTttGameResultDraw::kAddress),
                                                       true);
        dialogs->RegisterDialogs<DlgTttGameResultWin>(std::string(DlgTttGameResultWin::kAddress),
                                                      true);
    }
    TttGameRuntime* runtime = runtime_.Get();
    // The model is null when the runtime refused its setup, and waiting for cells would then never
    // end.
    if (!runtime || !runtime->Model()) {
        // No board will be built: the scene is done at once and the runtime leaves it.
        RunReadyAction();
        return;
    }
    cellsListener_ = LumoEventBus::Instance().AddListener<EventID::OnCellInitialized>(
        this, &TttGameScene::RunReadyAction);
}

void TttGameScene::OnDestroy() {
    SceneBehaviour::OnDestroy();
    // The listener is null if Start found no board to wait for.
    if (cellsListener_) cellsListener_->Unregister();
}

}  // namespace quillo
