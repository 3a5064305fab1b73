/*
 * Gives a dialog its canvas, back key handling and plain close. Awake binds the canvases and picks
 * the main one, whose sorting order is set later; Start registers for the back key and OnDestroy
 * takes that back.
 */
#include "game/frame/dialogs/DialogBehaviour.h"

#include "engine/core/Node.h"
#include "game/frame/events/BackEventManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/ui/CanvasBinding.h"

namespace quillo {

void DialogBehaviour::Awake() {
    WindowManager* window = WindowManager::Instance();
    engine::Camera* camera = window ? window->dialogCamera.Get() : nullptr;
    BindCanvases(GetNode(), camera, kSortingLayer);
    engine::Node* canvasNode = nullptr;
    for (engine::Node* child : GetNode().Children()) {
        if (child->Name() == "Canvas") {
            canvasNode = child;
            break;
        }
    }
    // Without such a child mainCanvas_ stays null: setting the order does nothing and reading it
    // gives 0.
    if (!canvasNode) return;
    engine::Canvas* canvas = canvasNode->GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = canvasNode->AddComponent<engine::Canvas>();
        // BindCanvases has already run, so a canvas added here gets its camera and layer by hand.
        canvas->SetWorldCamera(camera);
        canvas->sortingLayerName = kSortingLayer;
    }
    mainCanvas_ = canvas;
}

void DialogBehaviour::Start() {
    BackEventManager::Instance().RegisterBackProcessor(this);
}

void DialogBehaviour::OnDestroy() {
    // During quit neither the event bus nor the back key manager is touched.
    if (LaunchContext::Instance().isQuitting) return;
    LumoEventBus::DispatchDeferred<EventID::OnUnloadUnusedAssets>();
    if (auto* manager = BackEventManager::Existing()) manager->UnRegisterBackProcessor(this);
}

void DialogBehaviour::OnApplicationQuit() {
    LaunchContext::Instance().isQuitting = true;
}

void DialogBehaviour::SetMainCanvasOrder(int order) {
    if (engine::Canvas* canvas = mainCanvas_.Get()) canvas->sortingOrder = order;
}

int DialogBehaviour::GetMainCanvasOrder() const {
    const engine::Canvas* canvas = mainCanvas_.Get();
    return canvas ? canvas->sortingOrder : 0;
}

void DialogBehaviour::Close(std::function<void()> onClosed) {
    // This only requests destruction, so the dialog still exists while onClosed runs, and
    // IsClosing is true from here on.
    GetNode().Destroy();
    if (onClosed) onClosed();
}

bool DialogBehaviour::IsClosing() const {
    return GetNode().IsDestroyRequested();
}

}  // namespace quillo
