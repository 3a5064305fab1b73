#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/startup/DesignWidth.h"

namespace quillo {

// Base of the components that lay themselves out around the banner ad: the canvas's design width
// is read when it is created, and Refresh runs when it starts and on every OnBannerAdShownHidden.
// Main thread only.
class BannerAwareComponent : public engine::Component {
public:
    virtual void Refresh() = 0;
    float DesignWidth() const { return designWidth_; }

protected:
    // A banner height in this component's canvas units.
    float InCanvasUnits(float bannerHeight) const {
        return bannerHeight * designWidth_ / kDefaultDesignWidth;
    }

    void Awake() override { designWidth_ = DesignWidthOf(GetNode()); }
    void Start() override;
    void OnDestroy() override;

private:
    float designWidth_ = kDefaultDesignWidth;
    std::shared_ptr<IEventListener> listener_;
};

}  // namespace quillo
