#pragma once

#include "engine/core/MainThreadQueue.h"
#include "platform/Executor.h"

namespace platform {

// Delivers completions through the engine's main-thread queue: in the next frame, never inside
// the call.
class MainThreadExecutor final : public Executor {
public:
    explicit MainThreadExecutor(engine::MainThreadQueue& queue) : queue_(queue) {}
    void Post(Action action) override { queue_.Post(std::move(action)); }

private:
    engine::MainThreadQueue& queue_;
};

}  // namespace platform
