/*
 * Decides whether a review prompt is due and runs it. CurrentFacts gathers the wins, the used-up
 * stages and the config switches into one snapshot, and the decision methods work on that alone;
 * OpenInAppReview takes the snapshot, marks the stage as used and starts the platform's flow.
 */
#include "game/lobby/InAppReviewBehaviour.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/config/GlobalConfigManager.h"
#include "game/data/GamePrefs.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/services/AdsManager.h"

namespace quillo {

namespace {

std::shared_ptr<platform::ReviewService> Service() {
    return LaunchContext::Instance().Services().review;
}

}  // namespace

InAppReviewBehaviour::Facts InAppReviewBehaviour::CurrentFacts() {
    const GamePrefs& prefs = GamePrefs::Instance();
    const GlobalConfigManager& config = GlobalConfigManager::Instance();
    Facts facts;
    facts.totalWins = prefs.GetTotalWinCount();
    // Both arrays are indexed by stage, so their entries must stay in the same order as
    // kWinsAbove.
    facts.popped = {prefs.IsRateUsPoppedFirst(), prefs.IsRateUsPoppedSecond(),
                    prefs.IsRateUsPoppedThird()};
    facts.switchedOn = {config.GetAutoPopInAppReview10(), config.GetAutoPopInAppReview30(),
                        config.GetAutoPopInAppReview50()};
    return facts;
}

bool InAppReviewBehaviour::IsDue(const Facts& facts, int stage) {
    const auto i = static_cast<std::size_t>(stage);
    // The comparison is strict: a win count equal to the threshold is not enough.
    return facts.totalWins > kWinsAbove[i] && !facts.popped[i] && facts.switchedOn[i];
}

// True if any stage is due, not only the one PickStage would choose.
bool InAppReviewBehaviour::CanPopRateUs(const Facts& facts) {
    for (int stage = 0; stage < kStageCount; ++stage)
        if (IsDue(facts, stage)) return true;
    return false;
}

// Searches from the highest stage down. Stage 0 is returned without testing its threshold, even
// for a player with no wins, so the caller still has to ask IsDue.
int InAppReviewBehaviour::PickStage(int totalWins) {
    for (int stage = kStageCount - 1; stage > 0; --stage)
        if (totalWins > kWinsAbove[static_cast<std::size_t>(stage)]) return stage;
    return 0;
}

void InAppReviewBehaviour::OpenInAppReview() {
    const Facts facts = CurrentFacts();
    const int stage = PickStage(facts.totalWins);
    // A lower stage still due is not tried: the wins have outgrown it.
    if (!IsDue(facts, stage)) return;
    GamePrefs& prefs = GamePrefs::Instance();
    // Used up before the flow runs, so a failing flow does not ask again.
    if (stage == 0)
        prefs.SetRateUsPoppedFirst();
    else if (stage == 1)
        prefs.SetRateUsPoppedSecond();
    else
        prefs.SetRateUsPoppedThird();

    AdsManager& ads = AdsManager::Instance();
    // The raised count is lowered by time and not by the flow's end, so it comes down even when
    // the request fails or never answers.
    ads.IncreaseFullScreenCount();
    ads.DecreaseFullScreenCountLater(kFullScreenSeconds);
    RunReviewFlow(Service());
}

void InAppReviewBehaviour::RunReviewFlow(std::shared_ptr<platform::ReviewService> service) {
    if (!service) {
        engine::LogWarning("InAppReviewBehaviour: no review service; prompt skipped");
        return;
    }
    // Weak: a pending answer held inside the service must not keep the service alive.
    std::weak_ptr<platform::ReviewService> weak = service;
    service->RequestReviewFlow([weak](std::expected<platform::ReviewInfo, platform::Error> info) {
        if (!info) {
            engine::LogWarning("InAppReviewBehaviour: review request failed: {}",
                               info.error().message);
            return;
        }
        // If the service has gone before the answer arrives, nothing is launched.
        if (auto live = weak.lock()) live->LaunchReviewFlow(*info, [] {});
    });
}

}  // namespace quillo
