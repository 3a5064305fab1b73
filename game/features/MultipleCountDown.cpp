/*
 * Counts down to a wall-clock end time, using a repeating one-second timer only to refresh the
 * label and notice the end. Since the remaining time is computed afresh at each tick, late ticks
 * do not add up to an error.
 */
#include "game/features/MultipleCountDown.h"

#include <chrono>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo {

namespace {

constexpr int kTickRepeats = 10'000'000;

}  // namespace

void MultipleCountDown::Awake() {
    label_ = GetComponent<engine::Text>();
    if (!label_.Get()) engine::LogError("{}: no text label", Describe());
}

double MultipleCountDown::Now() const {
    return std::chrono::duration<double>(GetHost().Wall().UtcNow().time_since_epoch()).count();
}

void MultipleCountDown::StartCountDown(double seconds) {
    endTime_ = Now() + seconds;
    hasEnd_ = true;
    paused_ = false;
    // A restart must drop the old timer, or two would tick side by side.
    timer_.Kill();
    timer_ = engine::DelayedCall(
        1,
        [self = engine::Handle<MultipleCountDown>(this)] {
            if (MultipleCountDown* countDown = self.Get()) countDown->Tick();
        },
        true);
    timer_.SetLoops(kTickRepeats).SetLink(GetNode());
    // Shows the full time at once; with zero or negative seconds it times out right here.
    Tick();
}

// A time-out already posted by Tick is not withdrawn, so the receiver must check its own state.
void MultipleCountDown::StopCountDown() {
    timer_.Kill();
    paused_ = false;
}

void MultipleCountDown::PauseTimer() {
    if (!hasEnd_ || !timer_.IsActive() || paused_) return;
    timer_.Pause();
    pauseTime_ = Now();
    paused_ = true;
}

void MultipleCountDown::ResumeTimer() {
    if (!paused_) return;
    // With the end at 110, a pause at 104 and a resume at 130, the new end is 136: six seconds are
    // left, as before.
    endTime_ = Now() + (endTime_ - pauseTime_);
    paused_ = false;
    timer_.Play();
}

void MultipleCountDown::Tick() {
    const double remaining = endTime_ - Now();
    if (remaining > 0) {
        if (engine::Text* label = label_.Get())
            label->SetText(fmt::format("No Thanks: {}", std::llround(remaining)));
        return;
    }
    // Killed before posting, so one count-down posts a single time-out.
    timer_.Kill();
    engine::Handle<MultipleCountDown> self(this);
    MainThreadDispatcher::Post([self] {
        if (auto* countDown = self.Get(); countDown && countDown->TimeOutCallback)
            countDown->TimeOutCallback();
    });
}

}  // namespace quillo
