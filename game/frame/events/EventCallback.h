#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/frame/events/TypeName.h"

namespace quillo {

// The value type an event payload is carried as: decayed, with text always owned (a deferred
// event must not hold a view of the sender's buffer).
template <class V>
using EventValue = std::conditional_t<std::is_convertible_v<std::decay_t<V>, std::string_view>,
                                      std::string, std::decay_t<V>>;

// Who a handler is: two handlers built from the same owner and method (or the same free
// function) are equal, which is how an owner removes a handler it added earlier. A handler built
// from a bare callable is equal only to its own copies.
struct CallbackIdentity {
    const void* owner = nullptr;
    const std::type_info* kind = nullptr;
    std::array<unsigned char, 16> bytes{};

    bool operator==(const CallbackIdentity& other) const {
        bool sameKind = kind == other.kind || (kind && other.kind && *kind == *other.kind);
        return owner == other.owner && sameKind && bytes == other.bytes;
    }

    template <class P>
    static CallbackIdentity Of(const void* owner, P pointer) {
        static_assert(sizeof(P) <= sizeof(bytes));
        CallbackIdentity id;
        id.owner = owner;
        id.kind = &typeid(P);
        std::memcpy(id.bytes.data(), &pointer, sizeof(P));
        return id;
    }
    static CallbackIdentity Unique();
};

// A handler of an event whose payload is Args... (no, one, two or three values). The handler
// type, EventCallback<Args...>, is what the bus checks: an id holds handlers of one type only.
template <class... Args>
class EventCallback {
    static_assert(sizeof...(Args) <= 3, "events carry at most three values");
    static_assert((std::is_same_v<Args, EventValue<Args>> && ...),
                  "name payload types as plain values: int, std::string, LoadingEventArgs");

public:
    using Function = std::function<void(const Args&...)>;

    // object->method(values...), the method perhaps of a base class; it may take its values by
    // value or by const reference.
    template <class Object, class Owner, class... P>
    requires(std::is_base_of_v<Owner, Object> && sizeof...(P) == sizeof...(Args) &&
             (std::is_same_v<EventValue<P>, Args> && ...))
        EventCallback(Object* object, void (Owner::*method)(P...))
        : function_([owner = static_cast<Owner*>(object), method](const Args&... values) {
              (owner->*method)(values...);
          }),
          identity_(CallbackIdentity::Of(static_cast<Owner*>(object), method)) {}

    template <class... P>
    requires(sizeof...(P) == sizeof...(Args) && (std::is_same_v<EventValue<P>, Args> && ...))
        EventCallback(void (*function)(P...))
        : function_(function), identity_(CallbackIdentity::Of(nullptr, function)) {}

    template <class F>
    requires(std::is_invocable_v<F&, const Args&...> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, EventCallback>) EventCallback(F function)
        : function_(std::move(function)), identity_(CallbackIdentity::Unique()) {}

    void operator()(const Args&... values) const { function_(values...); }

    const CallbackIdentity& Identity() const { return identity_; }
    bool operator==(const EventCallback& other) const { return identity_ == other.identity_; }

    // "EventCallback", "EventCallback<int>", "EventCallback<string, float, float>".
    static std::string TypeName() {
        std::string name = "EventCallback";
        if constexpr (sizeof...(Args) > 0) {
            name += '<';
            std::string_view separator;
            ((name += separator, name += ReadableTypeName(typeid(Args)), separator = ", "), ...);
            name += '>';
        }
        return name;
    }

private:
    Function function_;
    CallbackIdentity identity_;
};

template <class Object, class Owner, class... P>
EventCallback(Object*, void (Owner::*)(P...)) -> EventCallback<EventValue<P>...>;
template <class... P>
EventCallback(void (*)(P...)) -> EventCallback<EventValue<P>...>;

}  // namespace quillo
