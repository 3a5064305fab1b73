#pragma once

#include <functional>

namespace platform {

using Action = std::move_only_function<void()>;

// Where a service delivers its completions. Services never call back on their own threads: they
// hand the completion to the executor they were given. The main-thread queue is the usual one;
// an InlineExecutor keeps the completion on the service's worker thread for callers that post
// themselves. Post must be safe from any thread.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void Post(Action action) = 0;
};

// Runs each action at once, on whichever thread posts it.
class InlineExecutor final : public Executor {
public:
    void Post(Action action) override { action(); }
};

}  // namespace platform
