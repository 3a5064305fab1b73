#pragma once

#include <optional>

#include "platform/Restarter.h"

namespace platform {

// Counts restarts instead of doing them; can be made to fail.
class RestarterDouble final : public Restarter {
public:
    void SetFailure(std::optional<Error> failure) { failure_ = std::move(failure); }
    int Restarts() const { return restarts_; }

    std::expected<void, Error> Restart() override {
        ++restarts_;
        if (failure_) return std::unexpected(*failure_);
        return {};
    }

private:
    std::optional<Error> failure_;
    int restarts_ = 0;
};

}  // namespace platform
