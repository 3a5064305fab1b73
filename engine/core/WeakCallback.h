#pragma once

#include <functional>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {

// A callback that may outlive its owner: it holds the owner weakly and does nothing once the
// owner is destroyed. `f` is a member function of T or anything callable as f(T&, args...).
// The one way to guard such a callback, in place of a hand-written handle check in each lambda.
template <class T, class F>
auto BindWeak(T* owner, F f) {
    return [owner = Handle<T>(owner), f = std::move(f)](auto&&... args) {
        if (T* live = owner.Get()) std::invoke(f, *live, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
