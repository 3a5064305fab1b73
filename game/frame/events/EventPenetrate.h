#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace quillo {

// Lets touches inside its target's rectangle through its node to what lies below (the tutorial's
// hole under the dark layer). Without a target it takes every touch. Main thread only.
class EventPenetrate final : public engine::Component, public engine::RaycastFilter {
public:
    void SetTarget(engine::Node* target) { target_ = target; }
    void SetTargetImage(engine::Image* target) { target_ = target ? &target->GetNode() : nullptr; }
    engine::Node* Target() const { return target_.Get(); }

    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;

private:
    engine::Handle<engine::Node> target_;
};

}  // namespace quillo
