/*
 * Passes touches over the human's hand on to the hand's manager, reading the pointer position from
 * the input system and not from the event data. If the manager's handle is empty, the touch is
 * dropped.
 */
#include "game/rummy/Player0Gesture.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/rummy/Player0HandGroupManager.h"

namespace quillo {

void Player0Gesture::Awake() {
    // An existing graphic is kept as it is; only the added image is made a raycast target here.
    if (!GetComponent<engine::Graphic>()) {
        auto* image = GetNode().AddComponent<engine::Image>();
        image->color = engine::Color::Clear();
        image->raycastTarget = true;
    }
}

void Player0Gesture::SetActive(bool active) {
    GetNode().SetActive(active);
}

void Player0Gesture::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (auto* hand = player0HandGroupManager.Get())
        hand->OnPointerDown(engine::Input::MousePosition());
}

// A release and the start of a drag tell the hand nothing; it hears only of the press, the moves
// and the drag's end.
void Player0Gesture::OnPointerUp(engine::PointerEventData& /*data*/) {}

void Player0Gesture::OnBeginDrag(engine::PointerEventData& /*data*/) {}

void Player0Gesture::OnDrag(engine::PointerEventData& /*data*/) {
    if (auto* hand = player0HandGroupManager.Get()) hand->OnDrag(engine::Input::MousePosition());
}

void Player0Gesture::OnEndDrag(engine::PointerEventData& /*data*/) {
    if (auto* hand = player0HandGroupManager.Get()) hand->OnEndDrag(engine::Input::MousePosition());
}

}  // namespace quillo
