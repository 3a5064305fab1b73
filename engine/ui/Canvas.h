#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TweenTargets.h"
#include "engine/ui/Camera.h"

namespace engine {

// The named drawing layers, bottom to top.
namespace SortingLayer {
inline constexpr std::array<std::string_view, 6> kNames = {"Default", "LobbyShield", "Pop",
                                                           "Guide",   "Loading",     "Toast"};
// Position in kNames; an unknown name counts as "Default".
int IndexOf(std::string_view name);
}  // namespace SortingLayer

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over every camera, in screen pixels
    ScreenSpaceCamera,   // placed in front of its camera at the screen's size
    WorldSpace,          // placed by its own node, drawn by its camera
};

// Root of a drawn UI tree. A root canvas in a screen-space mode sizes and places its own node
// every layout pass (screen size over the scale factor, centred on its camera). A nested
// canvas draws inside its parent's order unless it overrides the sorting.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    float planeDistance = 100;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;

    Camera* GetWorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* ParentCanvas() const;
    Canvas* RootCanvas();
    // The canvas whose layer and order this one draws with: itself when root or overriding.
    Canvas* SortingCanvas();
    int SortingLayerIndex() { return SortingLayer::IndexOf(SortingCanvas()->sortingLayerName); }
    int SortingOrder() { return SortingCanvas()->sortingOrder; }

    // Canvas units to screen pixels of the root canvas (its scaler's factor, else 1).
    float ScaleFactor();
    // Whether it draws in screen pixels over everything (overlay, or camera mode without one).
    bool RendersAsOverlay();
    // The camera for screen and world conversions of this tree; null for an overlay.
    Camera* EventCamera();

    // Sizes and places a root canvas for the screen; called by the layout pass.
    void Drive(Vector2 screenSize);

private:
    Handle<Camera> worldCamera_;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scale factor of a root canvas: with screen size, the screen matched to the reference
// resolution by width (match 0), by height (1), or between them.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1600};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    float ComputeScaleFactor(Vector2 screenSize) const;
};

// Alpha and interactivity for a whole subtree.
class CanvasGroup : public Component, public AlphaTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a < 0 ? 0 : a > 1 ? 1 : a; }
};

struct RectPadding {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

// Clips its subtree's drawing and hit tests to its rectangle shrunk by the padding.
class RectMask2D : public Component {
public:
    RectPadding padding;
};

}  // namespace engine
