#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"

namespace quillo {

// The "No Thanks: 10" count-down of the multiplier panel, on its text label. It ticks every
// second of real time against the wall clock; when the time is up the tick stops and
// TimeOutCallback runs in the next main-thread update. Main thread only.
class MultipleCountDown final : public engine::Component {
public:
    std::function<void()> TimeOutCallback;

    // Ends `seconds` from now; ticks at once and every second after.
    void StartCountDown(double seconds);
    void StopCountDown();
    // Pausing remembers when; resuming pushes the end back by the time spent paused. Both do
    // nothing before a count-down was started.
    void PauseTimer();
    void ResumeTimer();

    bool IsTicking() const { return timer_.IsActive() && !paused_; }
    engine::Text* Label() const { return label_.Get(); }

protected:
    void Awake() override;

private:
    void Tick();
    double Now() const;

    engine::Handle<engine::Text> label_;
    engine::Tween timer_;
    double endTime_ = 0;
    double pauseTime_ = 0;
    bool hasEnd_ = false;
    bool paused_ = false;
};

}  // namespace quillo
