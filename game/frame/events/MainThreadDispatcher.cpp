/*
 * Forwards actions to the running host's main-thread queue, either directly or from a task that
 * first waits a frame, and logs and drops them when there is no host.
 */
#include "game/frame/events/MainThreadDispatcher.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace quillo {

void MainThreadDispatcher::Post(Action action) {
    engine::Host* host = engine::Host::Current();
    if (!host) {
        engine::LogError("MainThreadDispatcher: no host is running; an action was dropped");
        return;
    }
    host->Queue().Post(std::move(action));
}

void MainThreadDispatcher::PostAfterNextFrame(Action action, engine::CancelToken token) {
    if (!engine::Host::Current()) {
        engine::LogError("MainThreadDispatcher: no host is running; an action was dropped");
        return;
    }
    engine::StartTask([action = std::move(action),
                       token = std::move(token)]() mutable -> engine::Task<> {
        co_await engine::NextFrame(token);
        // Post looks the host up again, since it may have stopped during the wait.
        Post(std::move(action));
    }).Forget();
}

}  // namespace quillo
