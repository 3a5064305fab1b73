#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Host;

// An orthographic view centred on its node's world position. Screen points are pixels from the
// screen's bottom-left corner, y up; cameras draw in ascending depth, later ones on top.
class Camera : public Component {
public:
    // Half the visible height, in world units.
    float orthographicSize = 5;
    float depth = 0;
    // The scene's main camera, which screen-space lookups default to.
    bool isMainCamera = false;

    // The orthographic size that shows a width of 7.2 world units (720 canvas units at 0.01)
    // on any screen: height x 3.6 / width.
    static float PortraitSize(float screenWidth, float screenHeight);

    float PixelsPerUnit() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The camera flagged main, else the active camera of lowest depth; null without cameras.
    static Camera* Main(Host& host);
    // Active and enabled cameras in drawing order (depth, then tree order).
    static std::vector<Camera*> AllCameras(Host& host);
};

}  // namespace engine
