#pragma once

#include "game/frame/ui/BannerAwareComponent.h"

namespace quillo {

// A scene's background: on screens taller than 20:9 it is scaled up to keep covering them, and
// while the banner ad shows, the rectangle mask on its node stops above the banner. Main thread
// only.
class LumoSceneBg final : public BannerAwareComponent {
public:
    // 20 / 9 in single precision; a 1080 x 2400 screen is exactly this tall.
    static constexpr float kMaxAspect = 2.2222223f;

    void Refresh() override;

protected:
    void Start() override;
};

}  // namespace quillo
