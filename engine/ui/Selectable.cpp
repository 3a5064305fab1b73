/*
 * Tracks the press and interactable state of clickable widgets and turns it into a tint on a
 * target graphic. Pointer events and SetInteractable change a flag, then repaint through
 * ApplyTransition; LateUpdate repaints as well, so a canvas group switched off higher up shows
 * without notifying the widget. Button and Toggle add click handlers that check the same state
 * before acting.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
}  // namespace

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // A press cut short by disabling must not still look held when the widget comes back.
    pressed_ = false;
    ApplyTransition();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTransition();
}

// Walks from this node up to the root. In a group, interactable is tested before
// ignoreParentGroups, so a blocking group still blocks when it also ignores its parents.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Node* n = &GetNode(); n; n = n->Parent()) {
        for (CanvasGroup* group : n->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic_.Get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->SetTransitionTint(Color::White());
        return;
    }
    Color c = !IsInteractable() ? colors.disabledColor
              : pressed_        ? colors.pressedColor
                                : colors.normalColor;
    g->SetTransitionTint(Scaled(c, colors.colorMultiplier));
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pressed_ = false;
    ApplyTransition();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    // An unchanged value stops here, so a listener that sets the same value again cannot loop.
    if (isOn_ == on) return;
    isOn_ = on;
    ShowState();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.Get()) g->SetTransitionTint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
}

}  // namespace engine
