#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// A widget's listener list (a button's click, a toggle's change). Invoke runs the listeners
// present when it starts, in the order added; one added meanwhile waits for the next call, one
// removed meanwhile is skipped. A listener tied to an object is dropped once that object dies.
template <class... Args>
class UiEvent {
public:
    using ListenerId = std::uint64_t;

    ListenerId AddListener(std::function<void(Args...)> fn) { return Add(std::move(fn), {}); }
    ListenerId AddListener(const Object& owner, std::function<void(Args...)> fn) {
        return Add(std::move(fn), CancelToken::Of(&owner));
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners_) {
            if (l->id == id) l->removed = true;
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l->removed = true;
        listeners_.clear();
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += l->removed || l->owner.IsCancelled() ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (l->removed || l->owner.IsCancelled()) continue;
            InvokeGuarded("UiEvent listener", [&] { l->fn(args...); });
        }
        Compact();
    }

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
        CancelToken owner;
        bool removed = false;
    };

    ListenerId Add(std::function<void(Args...)> fn, CancelToken owner) {
        Compact();
        listeners_.push_back(std::make_shared<Listener>(Listener{nextId_, std::move(fn), owner}));
        return nextId_++;
    }
    void Compact() {
        std::erase_if(listeners_,
                      [](const auto& l) { return l->removed || l->owner.IsCancelled(); });
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
