#pragma once

#include <expected>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace platform {

// Starts the app anew. Nothing of the running process runs after a successful restart: no quit
// or pause notices, no store writes; callers save what they need first.
class Restarter {
public:
    virtual ~Restarter() = default;
    // Returns only when the restart failed.
    virtual std::expected<void, Error> Restart() = 0;
};

// Linux: replaces the process with a fresh run of the same program and arguments.
class ExecRestarter final : public Restarter {
public:
    // The arguments the process was started with (argument 0 first).
    static std::vector<std::string> CurrentArguments();

    explicit ExecRestarter(std::vector<std::string> arguments = CurrentArguments());
    std::expected<void, Error> Restart() override;

private:
    std::vector<std::string> arguments_;
};

}  // namespace platform
