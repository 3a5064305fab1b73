/*
 * Connects toast events to the animation that displays them. Awake binds the canvas and tip
 * through the node's collector, and Start subscribes, so both are in place before an event can
 * arrive. Without a collector or tip, toasts are ignored.
 */
#include "game/frame/ui/ToastComponent.h"

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"

namespace quillo {

void ToastComponent::Awake() {
    auto* rc = GetComponent<engine::ReferenceCollector>();
    if (!rc) return;
    if (auto* canvas = rc->Get<engine::Canvas>("Canvas")) {
        WindowManager* window = WindowManager::Instance();
        canvas->SetWorldCamera(window ? window->dialogCamera.Get() : nullptr);
        canvas->sortingLayerName = "Toast";
    }
    if (engine::Node* tip = rc->GetTreeNode("TmpTip")) {
        toastTip_ = tip->GetOrAddComponent<ToastTipAnimation>();
    }
}

void ToastComponent::Start() {
    listener_ = LumoEventBus::Instance().AddListener<EventID::OnShowToast>(
        this, &ToastComponent::OnShowToast);
}

void ToastComponent::OnDestroy() {
    // The listener was registered with a bare this pointer, so it must go before the component
    // does. It is null if Start never ran.
    if (listener_) listener_->Unregister();
}

void ToastComponent::OnShowToast(const std::string& text, float startY, float endY) {
    if (ToastTipAnimation* tip = toastTip_.Get()) tip->Open(text, startY, endY);
}

}  // namespace quillo
