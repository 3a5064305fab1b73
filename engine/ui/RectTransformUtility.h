#pragma once

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Camera;

// Conversions between screen points (pixels, bottom-left origin) and rectangles. A null camera
// means a screen-space overlay, whose world units are screen pixels.
namespace RectTransformUtility {

Vector3 WorldToScreenPoint(const Camera* camera, Vector3 world);
Vector3 ScreenToWorldPoint(const Camera* camera, Vector2 screen);
Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                           const Camera* camera);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);

}  // namespace RectTransformUtility
}  // namespace engine
