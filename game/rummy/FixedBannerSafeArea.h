#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/frame/DesignWidth.h"
#include "game/frame/IEventListener.h"

namespace quillo {

// Keeps the table's content clear of the banner ad at the bottom of the screen: its lower edge is
// raised by the banner's height, whether the banner shows or not, so the table does not jump
// when the banner comes and goes.
class FixedBannerSafeArea final : public engine::Component {
public:
    void Refresh();
    float DesignWidth() const { return designWidth_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    float designWidth_ = kDefaultDesignWidth;
    std::shared_ptr<IEventListener> listener_;
};

}  // namespace quillo
