#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"

namespace quillo {

// The lock of the feature unlock ceremony: it shakes harder and harder, then breaks apart in
// four frames. Its animations are tied to its object. Main thread only.
class LockBreaker final : public engine::Component {
public:
    static constexpr float kShakeStep = 0.05f;
    static constexpr float kBreakStep = 0.06f;
    static constexpr std::array<float, 18> kShakeAngles = {
        -7.5f, 7.5f, -10, 10,     -12.5f, 12.5f, -15, 15,     -17.5f,
        17.5f, -20,  20,  -22.5f, 22.5f,  -25,   25,  -27.5f, 5};

    // Shakes the lock, starts the break, then runs onComplete.
    void DoLockShakeAnimation(std::function<void()> onComplete);
    void DoLockBreakAnimation();
    void ShowLock(bool show);

    engine::Node* Lock() const { return lock_.Get(); }
    engine::Node* Frame(int index) const { return frames_[static_cast<std::size_t>(index)].Get(); }

protected:
    void Awake() override;

private:
    void ShowFrames(int shownIndex);

    engine::Handle<engine::Node> lock_;
    std::array<engine::Handle<engine::Node>, 4> frames_;
    engine::Sequence shake_;
    engine::Sequence break_;
};

}  // namespace quillo
