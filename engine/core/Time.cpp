/*
 * Derives each frame's scaled and unscaled deltas and their running sums from one clock reading in
 * BeginFrame, while RealtimeSinceStartup reads the clock live.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Time::Time(const Clock& clock) : clock_(clock), startedAt_(clock.Now()), lastClock_(startedAt_) {}

double Time::RealtimeSinceStartup() const {
    return clock_.Now() - startedAt_;
}

void Time::BeginFrame() {
    double now = clock_.Now();
    double delta = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    // After NoteResumed a 30 s gap counts as 0.15 s, for one frame.
    if (capNextDelta_) {
        delta = std::min(delta, kResumeDeltaCap);
        capNextDelta_ = false;
    }
    unscaledDeltaTime_ = static_cast<float>(delta);
    deltaTime_ = static_cast<float>(delta * timeScale_);
    unscaledTime_ += delta;
    scaledTime_ += delta * timeScale_;
    ++frameCount_;
}

}  // namespace engine
