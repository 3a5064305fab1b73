/*
 * Stands in for the cloud services in tests: Initialize records the environment name and hands a
 * success or the set failure to an Answerer, whose timing decides when and on which thread the
 * callback runs.
 */
#pragma once

#include <optional>
#include <vector>

#include "platform/CloudServices.h"
#include "platform/doubles/Answerer.h"

namespace platform {

class CloudServicesDouble final : public CloudServices {
public:
    explicit CloudServicesDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : answers_(completions, clock) {}

    Answerer& Answers() { return answers_; }
    void SetFailure(std::optional<Error> failure) { failure_ = std::move(failure); }
    const std::vector<std::string>& Environments() const { return environments_; }

    void Initialize(const std::string& environment,
                    std::function<void(std::expected<void, Error>)> onDone) override {
        environments_.push_back(environment);
        // The failure is copied at the time of the call, so a later SetFailure changes only later
        // calls.
        answers_.Answer([onDone = std::move(onDone), failure = failure_] {
            if (failure) {
                onDone(std::unexpected(*failure));
            } else {
                onDone({});
            }
        });
    }

private:
    std::optional<Error> failure_;
    std::vector<std::string> environments_;
    Answerer answers_;
};

}  // namespace platform
