#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/frame/DesignWidth.h"
#include "game/frame/IEventListener.h"

namespace quillo {

// Keeps its rectangle clear of the banner ad: while the banner shows, its bottom edge is raised
// by the banner's height in canvas units, else it sits on its anchor; its left edge stays on its
// anchor. Refreshed when it starts and on every OnBannerAdShownHidden, each time followed by
// OnBannerSafeAreaChanged. Main thread only.
class LumoBannerSafeArea final : public engine::Component {
public:
    void Refresh();
    float DesignWidth() const { return designWidth_; }

protected:
    void Awake() override { designWidth_ = DesignWidthOf(GetNode()); }
    void Start() override;
    void OnDestroy() override;

private:
    float designWidth_ = kDefaultDesignWidth;
    std::shared_ptr<IEventListener> listener_;
};

}  // namespace quillo
