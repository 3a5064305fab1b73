/*
 * Greys a whole button tree by hand: Awake lists its images and texts once, and SetInteractable
 * then paints that list white or grey, so graphics added later are not reached.
 */
#include "game/features/ExchangeButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quillo {

void ExchangeButton::Awake() {
    LumoButton::Awake();
    const engine::Color white{1, 1, 1, 1};
    colors.normalColor = white;
    colors.pressedColor = white;
    colors.disabledColor = {kGrey, kGrey, kGrey, 1};
    colors.colorMultiplier = 1;
    for (engine::Image* image : GetNode().GetComponentsInChildren<engine::Image>(true))
        graphics_.emplace_back(image);
    for (engine::Text* text : GetNode().GetComponentsInChildren<engine::Text>(true))
        graphics_.emplace_back(text);
}

void ExchangeButton::SetInteractable(bool interactable) {
    LumoButton::SetInteractable(interactable);
    const engine::Color tint =
        interactable ? engine::Color{1, 1, 1, 1} : engine::Color{kGrey, kGrey, kGrey, 1};
    // The colour is assigned outright, not multiplied; kGrey is 200/255, about 0.78. Handles that
    // no longer resolve are skipped.
    for (auto& graphic : graphics_)
        if (engine::Graphic* g = graphic.Get()) g->color = tint;
}

}  // namespace quillo
