#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace quillo {

// A disc of the image's sprite (avatars), drawn as a fan of `segementCount` segments whose radius
// is half the rectangle's width. With fillPercent below 1 the rim past that share turns black
// and the centre grey. Only touches inside the disc hit it. Main thread only.
class CircleImage final : public engine::Image {
public:
    int segementCount = 100;
    float fillPercent = 1;

    int VertexCount() const { return vertexCount_; }
    // The rim of the last rebuild, in local coordinates.
    const std::vector<engine::Vector2>& Outline() const { return outline_; }

    void OnPopulateMesh(engine::VertexHelper& vh) override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;

    // Even-odd test of a point against a closed outline. A ray towards +x counts each edge it
    // crosses once: an edge holds its lower end and not its upper one, so a ray through a shared
    // vertex counts one crossing, and horizontal edges count none.
    static bool Contains(const std::vector<engine::Vector2>& outline, engine::Vector2 point);

private:
    std::vector<engine::Vector2> RimPoints() const;

    int vertexCount_ = 0;
    mutable std::vector<engine::Vector2> outline_;
};

}  // namespace quillo
