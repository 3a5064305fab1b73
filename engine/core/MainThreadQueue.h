#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions handed to the main thread. Post is safe from any thread and never runs the action
// inline; the host drains a snapshot once per frame, so an action posted while draining runs in
// the next frame. Actions from one thread run in the order that thread posted them.
class MainThreadQueue {
public:
    using Action = std::move_only_function<void()>;

    void Post(Action action);
    std::size_t Pending() const;

    // Runs the actions queued before the call, each guarded; returns how many ran.
    std::size_t Drain();
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Action> queued_;
};

}  // namespace engine
