#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"

namespace quillo {

class Player0HandGroupManager;

// The touch receiver over the human's hand (the hand's child "Player0Gesture"): forwards pointer
// down, drag and end of drag to the hand with the pointer's screen position at that moment. Its
// rectangle must be a raycast target; without a graphic of its own it gets a clear image.
class Player0Gesture : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    engine::Handle<Player0HandGroupManager> player0HandGroupManager;

    // Switches the receiver object on or off.
    void SetActive(bool active);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Awake() override;
};

}  // namespace quillo
