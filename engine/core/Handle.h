#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak reference to a node or component: reads null once the object has been destroyed.
// Keep one of these, never a raw pointer, across frames or inside posted actions.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            anchor_ = static_cast<const Object*>(object)->Anchor();
            ptr_ = object;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    std::shared_ptr<detail::LifeAnchor> anchor_;
    T* ptr_ = nullptr;
};

// Cancellation seen by waits and deferred actions. A token from an object is cancelled when the
// object is destroyed; a token from a CancelSource when the source is cancelled. A default token
// is never cancelled.
class CancelToken {
public:
    CancelToken() = default;
    explicit CancelToken(std::shared_ptr<detail::LifeAnchor> anchor) : anchor_(std::move(anchor)) {}
    static CancelToken Of(const Object* object) {
        return object ? CancelToken(object->Anchor()) : CancelToken();
    }

    bool IsCancelled() const { return anchor_ && !anchor_->alive; }
    bool CanBeCancelled() const { return anchor_ != nullptr; }

private:
    std::shared_ptr<detail::LifeAnchor> anchor_;
};

class CancelSource {
public:
    CancelSource() : anchor_(std::make_shared<detail::LifeAnchor>()) {}
    CancelToken Token() const { return CancelToken(anchor_); }
    void Cancel() { anchor_->alive = false; }
    bool IsCancelled() const { return !anchor_->alive; }

private:
    std::shared_ptr<detail::LifeAnchor> anchor_;
};

}  // namespace engine
