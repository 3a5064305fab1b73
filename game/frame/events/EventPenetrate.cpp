/*
 * Tests each point against the target's rectangle at that moment, so the hole follows a target
 * that moves, and inverts the result: a point inside is not a valid hit.
 */
#include "game/frame/events/EventPenetrate.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransformUtility.h"

namespace quillo {

bool EventPenetrate::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                            const engine::Camera* eventCamera) const {
    engine::Node* target = target_.Get();
    if (!target) return true;
    return !engine::RectTransformUtility::RectangleContainsScreenPoint(target->Rect(), screenPoint,
                                                                       eventCamera);
}

}  // namespace quillo
