#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"

namespace quillo {

// A label beside it counts down to a packed date-time, redrawn every second of real time:
// "1d 01h" from a day on, "01:01:40" from an hour on, "00:59" below, or the whole seconds alone.
// When the time is up the timer stops, the label keeps its last text and TimeOutCallback runs in
// the next main-thread update, unless the component is gone by then. Main thread only.
class LumoCountDown final : public engine::Component {
public:
    std::function<void()> TimeOutCallback;

    // A new end (packed date-time; 0 = none) restarts the timer; then the label is redrawn at
    // once, so an end that has passed reports the timeout at once.
    void UpdateTime(std::int64_t endTime, bool secondsOnly);
    void StopCountDown();
    void PauseTimer();
    // Pushes the end back by the time spent paused.
    void ResumeTimer();

    std::int64_t EndTime() const { return endTime_; }
    bool IsTicking() const { return timer_.IsActive(); }

    // The label's text for a time left (more than 0 seconds).
    static std::string FormatRemaining(double seconds, bool secondsOnly);

protected:
    void Awake() override;

private:
    void Redraw();
    std::int64_t NowPacked() const;

    engine::Handle<engine::Text> label_;
    std::int64_t endTime_ = 0;
    bool secondsOnly_ = false;
    engine::Tween timer_;
    std::int64_t pausedAt_ = 0;
};

}  // namespace quillo
