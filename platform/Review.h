#pragma once

#include <expected>
#include <functional>
#include <string>

#include "platform/Error.h"
#include "platform/Executor.h"
#include "platform/WorkerThreads.h"

namespace platform {

// What a review request hands to the launch of the flow.
struct ReviewInfo {
    std::string token;
};

// The store's in-app review flow. Whether the player rated is never told, as on the phone.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    // The answers come through the executor.
    virtual void RequestReviewFlow(
        std::function<void(std::expected<ReviewInfo, Error>)> onDone) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) = 0;
};

// Desktop: there is no store; both steps are logged and succeed, answered from a worker.
class LoggedReview final : public ReviewService {
public:
    explicit LoggedReview(Executor& completions) : completions_(completions) {}
    void RequestReviewFlow(std::function<void(std::expected<ReviewInfo, Error>)> onDone) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) override;

private:
    Executor& completions_;
    WorkerThreads workers_;
};

}  // namespace platform
