#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace quillo {

// The wobble of a feature button with something to collect: every 5 s of real time, while
// checkFunc says so, its node squashes and stretches back to its size over 2.2 s. Main thread
// only.
class WaveShakeComponent final : public engine::Component {
public:
    static constexpr float kCheckInterval = 5;

    std::function<bool()> checkFunc;

    // Restarts the wobble from the current scale.
    void DoWaveShakeAnimation();
    bool IsShaking() const { return sequence_.IsActive(); }

protected:
    void Start() override;

private:
    engine::Tween timer_;
    engine::Sequence sequence_;
};

}  // namespace quillo
