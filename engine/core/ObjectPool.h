#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Keeps released objects for reuse. create makes a new one when none is free; onGet and
// onRelease prepare an object for use and for storage (show/hide a node, for example); onDrop
// disposes of one the pool will not keep (beyond maxKept, or on Clear).
template <class T>
class ObjectPool {
public:
    using Create = std::function<T()>;
    using Hook = std::function<void(T&)>;

    explicit ObjectPool(Create create, Hook onGet = {}, Hook onRelease = {}, Hook onDrop = {},
                        std::size_t maxKept = 10000)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          onDrop_(std::move(onDrop)),
          maxKept_(maxKept) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    T Get() {
        T item = [&] {
            if (free_.empty()) {
                ++created_;
                return create_();
            }
            T top = std::move(free_.back());
            free_.pop_back();
            return top;
        }();
        if (onGet_) onGet_(item);
        return item;
    }

    void Release(T item) {
        if constexpr (std::equality_comparable<T>) {
            if (std::find(free_.begin(), free_.end(), item) != free_.end()) {
                LogError("ObjectPool: an object was released twice");
                return;
            }
        }
        if (onRelease_) onRelease_(item);
        if (free_.size() >= maxKept_) {
            Drop(item);
            return;
        }
        free_.push_back(std::move(item));
    }

    // Drops every free object; objects in use are not the pool's any more.
    void Clear() {
        std::vector<T> all = std::move(free_);
        free_.clear();
        for (T& item : all) Drop(item);
    }

    std::size_t CountInactive() const { return free_.size(); }
    std::size_t CountCreated() const { return created_; }

private:
    void Drop(T& item) {
        if (onDrop_) onDrop_(item);
    }

    Create create_;
    Hook onGet_;
    Hook onRelease_;
    Hook onDrop_;
    std::size_t maxKept_;
    std::vector<T> free_;
    std::size_t created_ = 0;
};

}  // namespace engine
