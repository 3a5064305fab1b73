/*
 * Collects actions from any thread under a mutex and runs them in batches in Drain.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(Action action) {
    // Empty actions are dropped here, so Drain never calls one.
    if (!action) return;
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(action));
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

std::size_t MainThreadQueue::Drain() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping frees the lock before any action runs, so actions can call Post without
        // deadlock.
        batch.swap(queued_);
    }
    for (Action& action : batch) InvokeGuarded("main-thread action", action);
    return batch.size();
}

void MainThreadQueue::Clear() {
    // Dropped outside the lock: an action's captures may post while they are destroyed.
    std::vector<Action> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queued_);
    }
}

}  // namespace engine
