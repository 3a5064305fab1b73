#pragma once

#include <functional>
#include <utility>

#include "engine/core/Task.h"

namespace quillo {

class AsyncActionUtil {
public:
    // A plain action that starts the routine with its argument and returns when the routine
    // first waits (or ends); the routine then runs on by itself. Nothing waits for its outcome:
    // an exception it throws is logged by the task facility, never thrown at the caller.
    template <class T>
    static std::function<void(T)> ToAction(std::function<engine::Task<>(T)> routine) {
        return [routine = std::move(routine)](T value) {
            // StartTask keeps the routine and the value alive for the whole run.
            engine::StartTask([routine, value = std::move(value)]() {
                return routine(value);
            }).Forget();
        };
    }
};

}  // namespace quillo
