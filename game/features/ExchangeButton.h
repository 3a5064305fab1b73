#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo {

// The buy button of a crown offer: besides the kit button's own greying, every image and text
// of its tree turns grey while it cannot be pressed. Main thread only.
class ExchangeButton final : public LumoButton {
public:
    static constexpr float kGrey = 200.0f / 255.0f;

    void SetInteractable(bool interactable) override;

protected:
    void Awake() override;

private:
    std::vector<engine::Handle<engine::Graphic>> graphics_;
};

}  // namespace quillo
