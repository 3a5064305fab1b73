#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"

namespace quillo {

// The free-coins dialog's "Refresh in: " label, counting down to the daily renewal of the video
// rewards once a second; at the end it stops and posts TimeOutCallback. Main thread only.
class FreeCoinCountDown final : public engine::Component {
public:
    static constexpr const char* kPrefix = "Refresh in: ";

    std::function<void()> TimeOutCallback;

    // A target of 0 starts nothing.
    void UpdateTime(std::int64_t target, bool secondsOnly);
    void StopCountDown() { timer_.Kill(); }
    std::int64_t Target() const { return target_; }

protected:
    void Awake() override { label_ = GetComponent<engine::Text>(); }

private:
    void Redraw();

    engine::Handle<engine::Text> label_;
    std::int64_t target_ = 0;
    bool secondsOnly_ = false;
    engine::Tween timer_;
};

}  // namespace quillo
