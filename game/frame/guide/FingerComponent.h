#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"

namespace quillo {

// The tutorial's tapping finger: its child "Image" bobs 28 units up and back every second at the
// place it was asked to point at, until stopped. Main thread only.
class FingerComponent final : public engine::Component {
public:
    static constexpr float kLift = 28;
    static constexpr float kHalfBeat = 0.5f;

    // A world position.
    void PlayFingerAnimation(engine::Vector3 position);
    void StopFingerAnimation();
    bool IsPlaying() const { return playing_; }

    engine::Image* GetImage() const { return image_.Get(); }

protected:
    void Awake() override { Bind(); }
    void Start() override;

private:
    void Bind();

    engine::Handle<engine::Image> image_;
    engine::Sequence sequence_;
    bool playing_ = false;
};

}  // namespace quillo
