#pragma once

#include <memory>

#include "platform/Executor.h"
#include "platform/Network.h"

namespace platform {

// Name resolution through getaddrinfo on a worker thread. A lookup cannot be interrupted, so
// the worker is not waited for: a lookup still running when the resolver is destroyed ends on
// its own and its answer is dropped.
class GetaddrinfoResolver final : public Resolver {
public:
    explicit GetaddrinfoResolver(Executor& completions);
    ~GetaddrinfoResolver() override;

    void Resolve(std::string host,
                 std::function<void(std::expected<std::vector<IpAddress>, Error>)> onDone) override;

    // The lookup itself, on the calling thread.
    static std::expected<std::vector<IpAddress>, Error> Lookup(const std::string& host);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
