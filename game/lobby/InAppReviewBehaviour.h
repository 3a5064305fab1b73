#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "platform/Review.h"

namespace quillo {

// The store review prompt of the win dialog: asked at most three times in the installation's
// life, after more than 7, 21 and 35 wins, each stage switched by a remote value.
class InAppReviewBehaviour final : public engine::Component {
public:
    static constexpr int kStageCount = 3;
    static constexpr std::array<int, kStageCount> kWinsAbove{7, 21, 35};
    static constexpr float kFullScreenSeconds = 30;

    // What decides the prompt: wins so far, the stages used up and the stages switched on.
    struct Facts {
        int totalWins = 0;
        std::array<bool, kStageCount> popped{};
        std::array<bool, kStageCount> switchedOn{};
    };

    bool CanPopRateUs() const { return CanPopRateUs(CurrentFacts()); }
    // Tries the one stage the wins point at; when due, uses it up, then runs the flow.
    void OpenInAppReview();

    static Facts CurrentFacts();
    static bool IsDue(const Facts& facts, int stage);
    static bool CanPopRateUs(const Facts& facts);
    // The stage OpenInAppReview tries: the highest whose win count is passed, else the first.
    static int PickStage(int totalWins);
    // Requests the flow and, when the request succeeds, launches it; the outcome is not used.
    static void RunReviewFlow(std::shared_ptr<platform::ReviewService> service);
};

}  // namespace quillo
