/*
 * Shows the time left until a stored end, recomputed from the wall clock at each tick, so late or
 * skipped ticks cause no drift. UpdateTime sets the end and starts a repeating one-second timer
 * that calls Redraw. Redraw either writes the label or, at zero, stops the timer and posts the
 * callback. Pausing stores the moment, and resuming moves the end by the same gap.
 */
#include "game/frame/ui/LumoCountDown.h"

#include <spdlog/fmt/fmt.h>
#include <chrono>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Node.h"
#include "engine/core/PackedTime.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo {

namespace {

// About 115 days of one-second ticks.
constexpr int kTimerRepeats = 10'000'000;

// Packed values name UTC instants; reading them with no offset gives the instant itself, so the
// time left does not jump when daylight saving changes meanwhile.
engine::UtcTime InstantOf(std::int64_t packed) {
    engine::LocalTime t =
        engine::PackedTime::Unpack(packed, [](engine::UtcTime) { return std::chrono::seconds{0}; });
    return engine::UtcTime{t.time_since_epoch()};
}

}  // namespace

void LumoCountDown::Awake() {
    label_ = GetComponent<engine::Text>();
}

std::int64_t LumoCountDown::NowPacked() const {
    auto now = std::chrono::time_point_cast<engine::Ticks>(GetHost().Wall().UtcNow());
    return engine::PackedTime::Pack(engine::UtcTime{now.time_since_epoch()});
}

void LumoCountDown::UpdateTime(std::int64_t endTime, bool secondsOnly) {
    endTime_ = endTime;
    secondsOnly_ = secondsOnly;
    if (endTime_ != 0) {
        timer_.Kill();
        timer_ = engine::DelayedCall(
            1,
            [self = engine::Handle<LumoCountDown>(this)] {
                // The handle turns a tick into a no-op once the component is destroyed.
                if (LumoCountDown* countDown = self.Get()) countDown->Redraw();
            },
            true);
        timer_.SetLoops(kTimerRepeats).SetLink(GetNode());
    }
    Redraw();
}

void LumoCountDown::StopCountDown() {
    timer_.Kill();
}

void LumoCountDown::PauseTimer() {
    timer_.Pause();
    pausedAt_ = NowPacked();
}

// Keeps the time that was left at the pause, so PauseTimer must have run first. With an end of
// 12:10, a pause at 12:04 and a resume at 12:30, six minutes remain and the new end is 12:36.
void LumoCountDown::ResumeTimer() {
    engine::UtcTime now = InstantOf(NowPacked());
    endTime_ = engine::PackedTime::Pack(now + (InstantOf(endTime_) - InstantOf(pausedAt_)));
    timer_.Play();
}

void LumoCountDown::Redraw() {
    engine::Text* label = label_.Get();
    if (!label) return;
    std::chrono::duration<double> remaining = InstantOf(endTime_) - InstantOf(NowPacked());
    if (remaining.count() <= 0) {
        timer_.Kill();
        if (TimeOutCallback) {
            engine::Handle<LumoCountDown> self(this);
            // Posting keeps the callback from running inside UpdateTime or a timer tick. Both the
            // component and the callback are checked again, as either may be gone by then.
            MainThreadDispatcher::Post([self] {
                if (auto* countDown = self.Get(); countDown && countDown->TimeOutCallback) {
                    countDown->TimeOutCallback();
                }
            });
        }
        return;
    }
    label->SetText(FormatRemaining(remaining.count(), secondsOnly_));
}

// The clock forms cut fractions off while the seconds form rounds: 59.6 gives "00:59" or "60".
// From a day on, minutes are dropped: 90100 s is 25 h, shown as "1d 01h".
std::string LumoCountDown::FormatRemaining(double seconds, bool secondsOnly) {
    if (secondsOnly) return fmt::format("{}", std::llround(seconds));
    auto whole = static_cast<std::int64_t>(seconds);
    std::int64_t days = whole / 86400;
    std::int64_t hours = whole / 3600 % 24;
    std::int64_t minutes = whole / 60 % 60;
    std::int64_t secs = whole % 60;
    if (days > 0) return fmt::format("{}d {:02}h", days, hours);
    if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
    return fmt::format("{:02}:{:02}", minutes, secs);
}

}  // namespace quillo
