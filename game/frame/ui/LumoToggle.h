#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace quillo {

// The kit's switch: its child "Background" shows while off and "Checkmark" while on; it shrinks
// to 95 % while held and plays the click sound on every click. Main thread only.
class LumoToggle final : public engine::Toggle {
public:
    static constexpr float kPressedScale = 0.95f;

    void SetIsOnWithoutNotify(bool on);

    engine::Image* Background() const { return background_.Get(); }
    engine::Image* Checkmark() const { return checkmark_.Get(); }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyState();

    engine::Handle<engine::Image> background_;
    engine::Handle<engine::Image> checkmark_;
};

}  // namespace quillo
