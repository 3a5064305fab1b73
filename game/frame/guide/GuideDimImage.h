#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace quillo {

// The tutorial's dark layer: its colour over its whole rectangle except the rounded rectangle of
// the hole node, which stays clear so the element under the hole shows. Without a hole, or with
// the hole hidden, it covers everything. Main thread only.
class GuideDimImage final : public engine::Image {
public:
    float holeCornerRadius = 24;

    void SetHole(engine::Node* hole) { hole_ = hole; }
    engine::Node* Hole() const { return hole_.Get(); }

    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    engine::Handle<engine::Node> hole_;
};

}  // namespace quillo
