#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <utility>

namespace quillo {

// An argument object of any class, shared by reference (a scene's GameBoardLauncherArgs, a
// dialog's DlgLevelStartData). A reader takes it as its own class; an object of any other class,
// or none, reads as null.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    template <class T>
    ObjectRef(std::shared_ptr<T> object) {
        if (object) holder_ = std::shared_ptr<T>(std::move(object));
    }

    template <class T>
    std::shared_ptr<T> As() const {
        const auto* held = std::any_cast<std::shared_ptr<T>>(&holder_);
        return held ? *held : nullptr;
    }
    bool HasValue() const { return holder_.has_value(); }
    explicit operator bool() const { return HasValue(); }

private:
    std::any holder_;
};

}  // namespace quillo
