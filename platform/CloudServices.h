#pragma once

#include <expected>
#include <functional>
#include <string>

#include "platform/Error.h"
#include "platform/Executor.h"
#include "platform/WorkerThreads.h"

namespace platform {

// The engine maker's cloud services, which the store's purchases need.
class CloudServices {
public:
    virtual ~CloudServices() = default;
    // Starts the services for the named environment ("production"); the answer comes through
    // the executor.
    virtual void Initialize(const std::string& environment,
                            std::function<void(std::expected<void, Error>)> onDone) = 0;
};

// Desktop: there is nothing to reach, so the start succeeds, answered from a worker thread.
class DesktopCloudServices final : public CloudServices {
public:
    explicit DesktopCloudServices(Executor& completions) : completions_(completions) {}
    void Initialize(const std::string& environment,
                    std::function<void(std::expected<void, Error>)> onDone) override;

private:
    Executor& completions_;
    WorkerThreads workers_;
};

}  // namespace platform
