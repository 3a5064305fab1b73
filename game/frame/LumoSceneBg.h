#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/frame/DesignWidth.h"
#include "game/frame/IEventListener.h"

namespace quillo {

// A scene's background: on screens taller than 20:9 it is scaled up to keep covering them, and
// while the banner ad shows, the rectangle mask on its node stops above the banner. Main thread
// only.
class LumoSceneBg final : public engine::Component {
public:
    // 20 / 9 in single precision; a 1080 x 2400 screen is exactly this tall.
    static constexpr float kMaxAspect = 2.2222223f;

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
