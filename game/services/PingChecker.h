#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace quillo {

enum class PingState { None = 0, Pinging = 1, Failed = 2, Succeed = 3 };

std::string_view PingStateName(PingState state);

// Reports whether a ping reaches the internet (a public DNS server): the answer is polled once
// a second of real time, ten times at most, and "PingResult_Succeed" or "PingResult_Failed"
// sent when the polling ends. Changes nothing in the game. On the keep-alive object; main
// thread only (the ping's answer is posted here first).
class PingChecker final : public engine::Component {
public:
    static constexpr int kPolls = 10;
    static constexpr float kPollSeconds = 1;
    // No answer counts after the last poll, so the ping need not wait longer.
    static constexpr std::chrono::milliseconds kPingTimeout{10000};

    PingState GetPingState() const { return state_; }

    // Ignored while a ping is running.
    void StartPing();

private:
    void Poll();
    void Finish();

    PingState state_ = PingState::None;
    // The ping in flight; answers of a released one are dropped.
    std::uint32_t pingId_ = 0;
    bool pingDone_ = false;
    // -1 when the ping got no answer.
    std::int64_t pingTimeMs_ = -1;
    engine::Tween polling_;
};

}  // namespace quillo
