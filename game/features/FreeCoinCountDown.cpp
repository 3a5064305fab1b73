/*
 * Runs a label that a repeating timer redraws until a packed target time. UpdateTime replaces the
 * running timer and draws at once; Redraw works out the time left afresh on each tick, so late
 * ticks do not add up to an error. TimeOutCallback runs through the dispatcher, not inside Redraw.
 */
#include "game/features/FreeCoinCountDown.h"

#include <chrono>

#include "engine/core/Node.h"
#include "engine/core/PackedTime.h"
#include "game/data/LocalCalendar.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/ui/LumoCountDown.h"

namespace quillo {
namespace {

constexpr int kTimerRepeats = 10'000'000;

// Both times are unpacked with the same zero offset, which cancels in the subtraction; a target
// already past gives a negative number.
double SecondsUntil(std::int64_t packed) {
    const auto zero = [](engine::UtcTime) { return std::chrono::seconds{0}; };
    const auto target = engine::PackedTime::Unpack(packed, zero);
    const auto now = engine::PackedTime::Unpack(LocalCalendar::NowPacked(), zero);
    return std::chrono::duration<double>(target - now).count();
}

}  // namespace

void FreeCoinCountDown::UpdateTime(std::int64_t target, bool secondsOnly) {
    target_ = target;
    secondsOnly_ = secondsOnly;
    timer_.Kill();
    if (target_ == 0) return;
    engine::Handle<FreeCoinCountDown> self(this);
    timer_ = engine::DelayedCall(
        1,
        [self] {
            if (FreeCoinCountDown* countDown = self.Get()) countDown->Redraw();
        },
        true);
    timer_.SetLoops(kTimerRepeats).SetLink(GetNode());
    // Comes after the timer is set, so that a target already past kills the new timer here, not a
    // tick later.
    Redraw();
}

void FreeCoinCountDown::Redraw() {
    const double remaining = SecondsUntil(target_);
    if (remaining <= 0) {
        timer_.Kill();
        engine::Handle<FreeCoinCountDown> self(this);
        MainThreadDispatcher::Post([self] {
            if (auto* countDown = self.Get(); countDown && countDown->TimeOutCallback)
                countDown->TimeOutCallback();
        });
        return;
    }
    if (engine::Text* label = label_.Get())
        label->SetText(kPrefix + LumoCountDown::FormatRemaining(remaining, secondsOnly_));
}

}  // namespace quillo
