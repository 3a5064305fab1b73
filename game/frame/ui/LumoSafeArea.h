#pragma once

#include "engine/core/Component.h"
#include "game/frame/startup/DesignWidth.h"

namespace quillo {

// Keeps its rectangle clear of the notch: once, when it starts, its top edge is lowered by the
// screen's unsafe height (top and bottom together) in canvas units, and its right edge put on its
// anchor. Main thread only.
class LumoSafeArea final : public engine::Component {
public:
    float DesignWidth() const { return designWidth_; }

protected:
    void Awake() override { designWidth_ = DesignWidthOf(GetNode()); }
    void Start() override;

private:
    float designWidth_ = kDefaultDesignWidth;
};

}  // namespace quillo
