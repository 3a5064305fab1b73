#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"

namespace quillo {

// The one way back to the main thread. It keeps no queue of its own: actions go to the running
// host's main-thread queue, which runs, once per frame, the actions posted before that frame's
// drain began, in posting order. An action posted while the queue drains runs in the next frame.
class MainThreadDispatcher {
public:
    using Action = engine::MainThreadQueue::Action;

    // Queues the action and returns; never runs it inline, also on the main thread. Safe from
    // any thread. With no host running the action is dropped and an error logged.
    static void Post(Action action);

    // The same for an action of one to three arguments, captured now and handed over unchanged.
    template <class F, class... A>
    requires(
        sizeof...(A) >= 1 && sizeof...(A) <= 3 &&
        std::is_invocable_v<std::decay_t<F>&, std::decay_t<A>&...>) static void Post(F&& action,
                                                                                     A&&... args) {
        Post(Action([action = std::forward<F>(action),
                     captured = std::make_tuple(std::forward<A>(args)...)]() mutable {
            std::apply(action, captured);
        }));
    }

    // Main thread only: waits for the next frame, then posts the action, so it runs at the
    // earliest two frames after the call. Once the token is cancelled (its component destroyed)
    // by the end of that wait, the action is dropped.
    static void PostAfterNextFrame(Action action, engine::CancelToken token);
};

}  // namespace quillo
