/*
 * Runs one ping at a time and settles its outcome by polling. The pinger's answer is posted to the
 * main thread and only stored there; Poll picks it up, sets the state and kills the tween, whose
 * kill callback, Finish, logs the result.
 */
#include "game/services/PingChecker.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/LaunchServices.h"

namespace quillo {

std::string_view PingStateName(PingState state) {
    switch (state) {
        case PingState::None:
            return "None";
        case PingState::Pinging:
            return "Pinging";
        case PingState::Failed:
            return "Failed";
        case PingState::Succeed:
            return "Succeed";
    }
    return "None";
}

void PingChecker::StartPing() {
    if (state_ == PingState::Pinging) return;
    // Each ping gets a new id, and an answer carrying an older one is dropped.
    const std::uint32_t id = ++pingId_;
    pingDone_ = false;
    pingTimeMs_ = -1;
    state_ = PingState::Pinging;
    engine::Handle<PingChecker> self(this);
    const LaunchServices& services = LaunchServices::Current();
    if (services.pinger) {
        services.pinger->Ping(services.probes.pingAddress, kPingTimeout,
                              [self, id](const platform::PingResult& result) {
                                  // An answer after 23 ms stores 23, a failed ping stores -1, and
                                  // Poll tells success from failure by that value alone.
                                  const std::int64_t ms = result ? result->count() : -1;
                                  MainThreadDispatcher::Post([self, id, ms] {
                                      if (!self || self->pingId_ != id) return;
                                      self->pingDone_ = true;
                                      self->pingTimeMs_ = ms;
                                  });
                              });
    } else {
        // Polling starts regardless, so pingDone_ stays false and Finish reports the failure.
        engine::LogInfo("network: no pinger; the ping fails");
    }
    polling_ = engine::DelayedCall(
                   kPollSeconds,
                   [self] {
                       if (self) self->Poll();
                   },
                   true)
                   .SetLoops(kPolls)
                   .SetLink(GetNode())
                   .OnKill([self] {
                       if (self) self->Finish();
                   });
}

void PingChecker::Poll() {
    if (!pingDone_) return;
    // Set before the kill, because Finish turns every state but Succeed into Failed.
    state_ = pingTimeMs_ != -1 ? PingState::Succeed : PingState::Failed;
    polling_.Kill();
    // Sent for a failed answer too, but not when polling ends without one.
    LumoEventBus::DispatchDeferred<EventID::OnPingPassed>();
}

void PingChecker::Finish() {
    if (state_ != PingState::Succeed) state_ = PingState::Failed;
    // Retires the id, so an answer arriving after the result was logged cannot change the stored
    // values.
    ++pingId_;
    AnalyticsLogger::LogEvent("PingResult_" + std::string(PingStateName(state_)));
}

}  // namespace quillo
