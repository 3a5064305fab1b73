#pragma once

#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/ui/IButtonClickAudio.h"

namespace quillo {

// The kit's button: it shrinks to 95 % while held, greys out (a negative colour effect at 0.3)
// while not interactable, plays a click sound and sends OnLumoButtonClicked before its click
// listeners run. A click is held back while another button has been pressed within the last
// 0.5 s (LumoButtonManager). Main thread only.
class LumoButton : public engine::Button {
public:
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kDisabledEffectFactor = 0.3f;

    // Replaces the default click sound; null restores it. When the player is an engine object
    // it is no longer used once destroyed.
    void SetButtonClickAudio(IButtonClickAudio* audio);
    IButtonClickAudio* GetButtonClickAudio() const;

    // The engine's interactable flag; setting it also shows the matching look.
    bool interactable() const { return Interactable(); }
    void SetInteractable(bool interactable) override;

    // Opt-in, for buttons whose greyed image alone reads too much like the enabled one: while not
    // interactable their labels also fade to labelAlpha and their image darkens to shade.
    void SetDisabledLook(float labelAlpha, float shade);

    // Present only when the node has an image or a raw image.
    engine::ImageEffect* Effect() const { return effect_.Get(); }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyInteractableLook();

    engine::Handle<engine::ImageEffect> effect_;
    std::vector<std::pair<engine::Handle<engine::Text>, float>> labels_;
    engine::Handle<engine::Image> image_;
    float disabledLabelAlpha_ = 1;
    float disabledShade_ = 1;
    engine::Vector3 restScale_ = engine::Vector3::One();
    IButtonClickAudio* clickAudio_ = nullptr;
    engine::Handle<engine::Object> clickAudioLife_;
    bool clickAudioIsObject_ = false;
};

}  // namespace quillo
