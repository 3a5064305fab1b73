/*
 * Adds press feedback, a disabled look and a gated click on top of the engine's button. Pointer
 * down and up register and withdraw the button with LumoButtonManager, whose list decides whether
 * a click passes. A click that passes plays its sound, queues the event and then goes on to the
 * base class. SetInteractable, SetDisabledLook and Start all lead to ApplyInteractableLook, which
 * derives the look from the current flag.
 */
#include "game/frame/ui/LumoButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoButtonManager.h"

namespace quillo {

void LumoButton::Awake() {
    engine::Button::Awake();
    transition = Transition::None;
    if (GetComponent<engine::Image>() || GetComponent<engine::RawImage>()) {
        effect_ = GetNode().GetOrAddComponent<engine::ImageEffect>();
    }
}

void LumoButton::Start() {
    transition = Transition::None;
    ApplyInteractableLook();
}

void LumoButton::SetButtonClickAudio(IButtonClickAudio* audio) {
    clickAudio_ = audio;
    // A handle can follow an engine object but not a plain player. The flag keeps the two apart,
    // so that GetButtonClickAudio reads an empty handle as "destroyed" for the first kind and
    // ignores it for the second.
    auto* object = dynamic_cast<engine::Object*>(audio);
    clickAudioLife_ = engine::Handle<engine::Object>(object);
    clickAudioIsObject_ = object != nullptr;
}

IButtonClickAudio* LumoButton::GetButtonClickAudio() const {
    if (clickAudioIsObject_ && !clickAudioLife_) return nullptr;
    return clickAudio_;
}

void LumoButton::SetInteractable(bool interactable) {
    engine::Button::SetInteractable(interactable);
    ApplyInteractableLook();
}

void LumoButton::SetDisabledLook(float labelAlpha, float shade) {
    disabledLabelAlpha_ = labelAlpha;
    disabledShade_ = shade;
    image_ = GetComponent<engine::Image>();
    // Labels and their alphas are captured once: a second call while disabled would otherwise
    // record the faded alpha as the normal one.
    if (labels_.empty()) {
        for (engine::Text* label : GetNode().GetComponentsInChildren<engine::Text>())
            labels_.emplace_back(label, label->color.a);
    }
    ApplyInteractableLook();
}

// Works from stored alphas, not current ones, so repeated calls don't add up: a label at 0.8 with
// a labelAlpha of 0.5 shows 0.4 and returns to 0.8. Until SetDisabledLook has run, the labels and
// image are left alone.
void LumoButton::ApplyInteractableLook() {
    for (auto& [label, alpha] : labels_) {
        if (engine::Text* text = label.Get())
            text->color.a = Interactable() ? alpha : alpha * disabledLabelAlpha_;
    }
    if (engine::Image* image = image_.Get()) {
        const float shade = Interactable() ? 1 : disabledShade_;
        image->color = {shade, shade, shade, image->color.a};
    }
    engine::ImageEffect* effect = effect_.Get();
    if (!effect) return;
    if (Interactable()) {
        effect->effectMode = engine::ImageEffect::EffectMode::None;
    } else {
        effect->effectMode = engine::ImageEffect::EffectMode::Nega;
        effect->effectFactor = kDisabledEffectFactor;
    }
}

void LumoButton::OnPointerDown(engine::PointerEventData& data) {
    engine::Button::OnPointerDown(data);
    LumoButtonManager::Instance().Press(this);
    // The scale to return to is read before shrinking, so a button laid out at 1.2 goes to 1.14
    // and back to 1.2.
    restScale_ = Rect().localScale;
    if (IsInteractable()) Rect().localScale = restScale_ * kPressedScale;
}

void LumoButton::OnPointerUp(engine::PointerEventData& data) {
    engine::Button::OnPointerUp(data);
    LumoButtonManager::Instance().Release(this);
    if (IsInteractable()) Rect().localScale = restScale_;
}

void LumoButton::OnPointerClick(engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Left) return;
    // A button whose screen is already going (closed by an earlier handler) takes no click.
    if (GetNode().IsDestroyRequested()) return;
    if (LumoButtonManager::Instance().AnyPressed() || !IsInteractable()) return;
    if (IButtonClickAudio* audio = GetButtonClickAudio()) {
        audio->PlayButtonClickAudio(*this);
    } else if (LumoAudioManager* manager = LumoAudioManager::Instance()) {
        manager->PlayButtonClickAudio();
    }
    LumoEventBus::DispatchDeferred<EventID::OnLumoButtonClicked>();
    engine::Button::OnPointerClick(data);
}

}  // namespace quillo
