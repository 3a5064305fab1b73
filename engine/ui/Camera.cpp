/*
 * Converts points between world units and screen pixels for an orthographic view, and picks
 * cameras out of a host's node tree. Both conversions use the same eye position and pixels per
 * unit, so one undoes the other while screen and camera stay unchanged. Main relies on the order
 * that AllCameras returns.
 */
#include "engine/ui/Camera.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Camera::PortraitSize(float screenWidth, float screenHeight) {
    if (screenWidth <= 0) return 5;
    // A 720 x 1600 screen gives 8: 16 units high and so 7.2 wide.
    return screenHeight * 3.6f / screenWidth;
}

float Camera::PixelsPerUnit() const {
    Vector2 screen = UiSystem::ScreenSizeOf(GetHost());
    // The size is half the height, hence the doubling: 1600 pixels at size 8 give 100 per unit.
    return orthographicSize > 0 ? screen.y / (2 * orthographicSize) : 1;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 screen = UiSystem::ScreenSizeOf(GetHost());
    Vector3 eye = Rect().Position();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + screen.x / 2, (world.y - eye.y) * ppu + screen.y / 2,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 size = UiSystem::ScreenSizeOf(GetHost());
    Vector3 eye = Rect().Position();
    float ppu = PixelsPerUnit();
    return {(screen.x - size.x / 2) / ppu + eye.x, (screen.y - size.y / 2) / ppu + eye.y,
            screen.z + eye.z};
}

std::vector<Camera*> Camera::AllCameras(Host& host) {
    std::vector<Camera*> cameras = host.Root().GetComponentsInChildren<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
    // Stability keeps cameras of equal depth in the order the tree search found them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::Main(Host& host) {
    std::vector<Camera*> cameras = AllCameras(host);
    for (Camera* c : cameras) {
        if (c->isMainCamera) return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
