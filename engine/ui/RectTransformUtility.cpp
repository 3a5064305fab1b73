/*
 * Converts between screen points and a rectangle's local space by way of world space, so that
 * cameras and overlays, where x and y pass through unchanged, share one path.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Camera.h"

namespace engine::RectTransformUtility {

Vector3 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world) : Vector3{world.x, world.y, 0};
}

Vector3 ScreenToWorldPoint(const Camera* camera, Vector2 screen) {
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0})
                  : Vector3{screen.x, screen.y, 0};
}

Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                           const Camera* camera) {
    return rect.InverseTransformPoint(ScreenToWorldPoint(camera, screen)).XY();
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    // Tested in local space, so the rectangle's own transform is undone before the comparison.
    return rect.LocalRect().Contains(ScreenPointToLocalPointInRectangle(rect, screen, camera));
}

}  // namespace engine::RectTransformUtility
