/*
 * Plays the two steps of a review for tests: a request that yields a ReviewInfo or the set error,
 * then a launch that reports only that it ended. Each step counts its calls at once and answers
 * through its own Answerer. Nothing ties the steps together, so a launch is accepted even without
 * an earlier successful request.
 */
#pragma once

#include <optional>

#include "platform/Review.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// The request can fail; each step has its own timing, so a launch can be made to never end.
class ReviewDouble final : public ReviewService {
public:
    explicit ReviewDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : requestAnswers_(completions, clock), launchAnswers_(completions, clock) {}

    Answerer& RequestAnswers() { return requestAnswers_; }
    Answerer& LaunchAnswers() { return launchAnswers_; }
    void SetRequestError(std::optional<Error> error) { requestError_ = std::move(error); }

    int Requests() const { return requests_; }
    int Launches() const { return launches_; }

    void RequestReviewFlow(std::function<void(std::expected<ReviewInfo, Error>)> onDone) override {
        ++requests_;
        // The error is copied now, so clearing it before a delayed answer still delivers the
        // failure.
        requestAnswers_.Answer([onDone = std::move(onDone), error = requestError_] {
            if (error) {
                onDone(std::unexpected(*error));
            } else {
                onDone(ReviewInfo{"double"});
            }
        });
    }
    void LaunchReviewFlow(const ReviewInfo&, std::function<void()> onDone) override {
        ++launches_;
        launchAnswers_.Answer([onDone = std::move(onDone)] { onDone(); });
    }

private:
    std::optional<Error> requestError_;
    int requests_ = 0;
    int launches_ = 0;
    Answerer requestAnswers_;
    Answerer launchAnswers_;
};

}  // namespace platform
