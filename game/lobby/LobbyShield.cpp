/*
 * Puts an invisible button over the lobby that swallows clicks and only logs them. Awake prepares
 * the canvases and the button, and Start arms a timeout that ends in the same ClearShield other
 * code can call earlier.
 */
#include "game/lobby/LobbyShield.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void LobbyShield::Awake() {
    instance_ = this;
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->uiCamera.Get() : nullptr, kSortingLayer);
    engine::Node* shield = FindRequired(GetNode(), "ImageShield", "LobbyShield");
    if (!shield) return;
    // Only a raycast target catches clicks, so the flag is forced on whether the image was already
    // there or is added here.
    engine::Image* image = shield->GetOrAddComponent<engine::Image>();
    image->raycastTarget = true;
    engine::Button* button = shield->GetOrAddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::None;
    button->onClick.AddListener(*this, [] { AnalyticsLogger::LogEvent("LobbyShieldClick"); });
}

void LobbyShield::Start() {
    engine::Handle<LobbyShield> self(this);
    timeout_ = engine::DelayedCall(kTimeout, [self] {
        if (LobbyShield* shield = self.Get()) shield->ClearShield();
    });
    timeout_.SetLink(GetNode());
}

void LobbyShield::OnDestroy() {
    timeout_.Kill();
    // A newer shield may already have taken the pointer, so only the current holder resets it.
    if (instance_.Get() == this) instance_ = nullptr;
}

void LobbyShield::ClearShield() {
    // Safe to repeat: the timeout may still fire after an earlier clear and then changes nothing.
    GetNode().SetActive(false);
}

bool LobbyShield::IsShown() const {
    return GetNode().ActiveInHierarchy();
}

}  // namespace quillo
