#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace quillo {

// A frame-time label across the top of the screen ("16.7 ms (60 fps)"), smoothed over about ten
// frames. A release build hides its node when it wakes, so it shows nothing there. Main thread
// only.
class FPSDisplay final : public engine::Component {
public:
    float FrameTime() const { return frameTime_; }
    engine::Text* Label() const { return label_.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    float frameTime_ = 0;
    engine::Handle<engine::Text> label_;
};

}  // namespace quillo
