#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TweenTargets.h"
#include "engine/render/Renderer.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;

// A component that may refuse a hit on its node (or on any node below it) for a screen point;
// a refused touch falls through to what lies below.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

// What a graphic learns about where it is drawn while it builds its mesh.
struct MeshContext {
    // Canvas units to screen pixels of the canvas it draws in (its own scale excluded), for
    // rasterising text at a size that does not follow animated scales.
    float canvasPixelsPerUnit = 1;
    // Local point to target pixels (y down).
    Affine2 localToPixels;
};

// Anything drawn on a canvas: builds a mesh in local space, coloured by `color`.
class Graphic : public Component, public ColorTarget, public RaycastFilter {
public:
    struct MeshRun {
        const Texture* texture;
        std::size_t firstIndex;
        std::size_t indexCount;
    };

    Color color = Color::White();
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    // Multiplies the colour when drawn, apart from `color`; selectables tint with it.
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }
    Color TransitionTint() const { return transitionTint_; }

    // The nearest enabled canvas at or above the node; null when none.
    Canvas* GetCanvas() const;

    // The mesh of the default path; custom shapes override it and clear the helper first.
    virtual void OnPopulateMesh(VertexHelper& vh);
    virtual const Texture* MainTexture() const { return nullptr; }
    // Builds everything drawn this frame: a mesh and the runs of triangles per texture.
    virtual void BuildMesh(VertexHelper& vh, std::vector<MeshRun>& runs, const MeshContext& ctx);
    // The hit test after the rectangle test; custom shapes override it.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

private:
    Color transitionTint_ = Color::White();
};

// Greys out or inverts the graphic on its node: each channel moves towards its inverse by
// `factor` (mode "Nega").
class ImageEffect : public Component {
public:
    enum class EffectMode { None, Nega };

    EffectMode effectMode = EffectMode::None;
    float effectFactor = 1;
};

}  // namespace engine
