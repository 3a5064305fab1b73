/*
 * Answers both review steps from a worker that posts to the executor, so the caller gets its
 * answer separately from the request.
 */
#include "platform/Review.h"

#include "engine/core/Log.h"

namespace platform {

void LoggedReview::RequestReviewFlow(std::function<void(std::expected<ReviewInfo, Error>)> onDone) {
    engine::LogInfo("review: flow requested");
    workers_.Run([this, onDone = std::move(onDone)](std::stop_token) {
        // The posted closure owns a copy of onDone, which is called unchecked and must not be
        // empty.
        completions_.Post([onDone] { onDone(ReviewInfo{"desktop"}); });
    });
}

void LoggedReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) {
    engine::LogInfo("review: the player is asked to rate the app ({})", info.token);
    workers_.Run([this, onDone = std::move(onDone)](std::stop_token) {
        completions_.Post([onDone] { onDone(); });
    });
}

}  // namespace platform
