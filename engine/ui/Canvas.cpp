/*
 * Finds which canvas governs a node's scale, camera and sorting by walking up the tree, and fits a
 * root canvas to the screen. Drive takes its factor from ScaleFactor, which asks the root's
 * CanvasScaler, then sets size and scale so that the two multiplied cover the screen.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"

namespace engine {

int SortingLayer::IndexOf(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<int>(i);
    }
    return 0;
}

Canvas* Canvas::ParentCanvas() const {
    for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
        // A disabled canvas is passed over, so a canvas below it belongs to the next enabled one
        // above, or becomes a root itself.
        if (Canvas* c = n->GetComponent<Canvas>(); c && c->Enabled()) return c;
    }
    return nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return c;
}

Canvas* Canvas::SortingCanvas() {
    Canvas* c = this;
    while (!c->overrideSorting) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1;
    if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        return scaler->ComputeScaleFactor(UiSystem::ScreenSizeOf(GetHost()));
    }
    return 1;
}

bool Canvas::RendersAsOverlay() {
    Canvas* root = RootCanvas();
    // Camera mode without a camera counts as overlay; Drive depends on this when it uses the world
    // camera without a null check.
    return root->renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode == RenderMode::ScreenSpaceCamera && !root->GetWorldCamera());
}

Camera* Canvas::EventCamera() {
    Canvas* root = RootCanvas();
    if (RendersAsOverlay()) return nullptr;
    if (Camera* c = root->GetWorldCamera()) return c;
    // Only a world-space root with no camera of its own gets here.
    return Camera::Main(GetHost());
}

void Canvas::Drive(Vector2 screen) {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    float scale = ScaleFactor();
    // A zero factor, as from a screen of no width, would divide by zero below.
    if (scale <= 0) return;
    RectTransform& rect = Rect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    // A 1080 x 2400 screen at factor 1.5 becomes 720 x 1600 canvas units.
    rect.sizeDelta = {screen.x / scale, screen.y / scale};
    rect.localEulerAngles = {};
    Node* parent = GetNode().Parent();
    Vector3 parentScale = parent ? parent->Rect().LossyScale() : Vector3::One();
    // Dividing by the parent's scale cancels it, so the canvas keeps its intended world size; a
    // zero parent scale leaves the value as it is.
    auto divide = [](float v, float by) { return by != 0 ? v / by : v; };
    float worldScale = scale;
    Vector3 centre{screen.x / 2, screen.y / 2, 0};
    if (!RendersAsOverlay()) {
        Camera* camera = GetWorldCamera();
        // Converts pixels to world units: factor 1.5 at 150 pixels per unit makes one canvas unit
        // 0.01 world units.
        worldScale = scale / camera->PixelsPerUnit();
        Vector3 eye = camera->Rect().Position();
        centre = {eye.x, eye.y, eye.z + planeDistance};
    }
    rect.localScale = {divide(worldScale, parentScale.x), divide(worldScale, parentScale.y),
                       divide(worldScale, parentScale.z)};
    rect.SetPosition(centre);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float byWidth = screen.x / referenceResolution.x;
    float byHeight = screen.y / referenceResolution.y;
    if (matchWidthOrHeight <= 0) return byWidth;
    if (matchWidthOrHeight >= 1) return byHeight;
    // Blending logarithms treats doubling and halving evenly: ratios 1 and 4 at match 0.5 give 2,
    // where a plain average gives 2.5.
    float logW = std::log2(byWidth), logH = std::log2(byHeight);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

}  // namespace engine
