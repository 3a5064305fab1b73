/*
 * Mirrors the toggle's state in two child nodes, exactly one of which is meant to be active.
 * Start, a silent change and a left click each end in ApplyState, which reads the state afresh. A
 * child that is absent or has no image is skipped.
 */
#include "game/frame/ui/LumoToggle.h"

#include "engine/core/Node.h"
#include "game/frame/ui/LumoAudioManager.h"

namespace quillo {

namespace {
engine::Image* ImageOfChild(engine::Node& node, std::string_view name) {
    engine::Node* child = node.Find(name);
    return child ? child->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void LumoToggle::Awake() {
    engine::Toggle::Awake();
    background_ = ImageOfChild(GetNode(), "Background");
    checkmark_ = ImageOfChild(GetNode(), "Checkmark");
}

void LumoToggle::Start() {
    engine::Toggle::Start();
    transition = Transition::None;
    ApplyState();
}

void LumoToggle::SetIsOnWithoutNotify(bool on) {
    // The base class sets the value first, since ApplyState reads it back through IsOn().
    engine::Toggle::SetIsOnWithoutNotify(on);
    ApplyState();
}

void LumoToggle::OnPointerDown(engine::PointerEventData& data) {
    engine::Toggle::OnPointerDown(data);
    if (IsInteractable()) Rect().SetUniformScale(kPressedScale);
}

void LumoToggle::OnPointerUp(engine::PointerEventData& data) {
    engine::Toggle::OnPointerUp(data);
    // Unlike the shrink, this doesn't depend on being interactable, so a toggle disabled while
    // held still regains its size. The resting scale is taken to be 1.
    Rect().SetUniformScale(1);
}

void LumoToggle::OnPointerClick(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left) return;
    engine::Toggle::OnPointerClick(data);
    if (LumoAudioManager* manager = LumoAudioManager::Instance()) manager->PlayButtonClickAudio();
    ApplyState();
}

void LumoToggle::ApplyState() {
    if (auto* bg = background_.Get()) bg->GetNode().SetActive(!IsOn());
    if (auto* check = checkmark_.Get()) check->GetNode().SetActive(IsOn());
}

}  // namespace quillo
