#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/frame/events/EventCallback.h"
#include "game/frame/events/EventID.h"
#include "game/frame/events/EventSignature.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo {

// A refusal of the bus: a handler or a dispatch whose payload types differ from those the id
// already holds. The table is as it was before the call.
class EventBusError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one process-wide event bus. Each id holds a chain of handlers of one handler type (that of
// the first handler added while the chain was empty).
//
// Two ways to use it:
//   run-time typed, as any id:   bus.AddListener(EventID::OnGamePointUpdate, this, &Hud::OnPoints);
//                                bus.DispatchDeferred(EventID::OnGamePointUpdate, 12);
//   checked against the id's declared payload (EventSignature.h):
//                                bus.AddListener<EventID::OnShowToast>([](const std::string&,
//                                                                         float, float) {...});
//                                bus.DispatchDeferred<EventID::OnShowToast>("Saved", 100, 300);
// Both forms meet the same run-time check, so they mix freely.
//
// Dispatch runs the handlers at once, on the calling thread, in the order they were added, over
// the chain as it stood when the dispatch began: a handler added meanwhile waits for the next
// dispatch, one removed meanwhile is not called. DispatchDeferred copies the values and posts the
// dispatch to the main thread, so it runs in a later frame's main-thread phase against the
// handlers registered then; it is the only form to use off the main thread. Everything else is
// main thread only.
class LumoEventBus {
public:
    static LumoEventBus& Instance();

    // --- Adding ---
    template <class... Args>
    std::shared_ptr<IEventListener> AddListener(EventID id, EventCallback<Args...> handler);
    template <class Object, class Owner, class... P>
    std::shared_ptr<IEventListener> AddListener(EventID id, Object* object,
                                                void (Owner::*method)(P...)) {
        return AddListener(id, EventCallback(object, method));
    }
    template <EventID Id, class Object, class Owner, class... P>
    requires HasEventSignature<Id> std::shared_ptr<IEventListener> AddListener(
        Object* object, void (Owner::*method)(P...)) {
        using Callback = typename EventSignature<Id>::Args::Callback;
        static_assert(std::is_same_v<Callback, EventCallback<EventValue<P>...>>,
                      "the method's parameters are not the payload of this event");
        return AddListener(Id, Callback(object, method));
    }
    template <EventID Id, class F>
    requires HasEventSignature<Id> std::shared_ptr<IEventListener> AddListener(F&& handler) {
        using Callback = typename EventSignature<Id>::Args::Callback;
        return AddListener(Id, Callback(std::forward<F>(handler)));
    }

    // --- Removing: the last handler equal to the given one ---
    template <class... Args>
    void RemoveListener(EventID id, const EventCallback<Args...>& handler);
    template <class Object, class Owner, class... P>
    void RemoveListener(EventID id, Object* object, void (Owner::*method)(P...)) {
        RemoveListener(id, EventCallback(object, method));
    }

    // --- Sending ---
    template <class... V>
    void Dispatch(EventID id, V&&... values) {
        DispatchExact<EventValue<V>...>(id, values...);
    }
    template <EventID Id, class... V>
    requires HasEventSignature<Id>
    void Dispatch(V&&... values) { DispatchAs<Id>(std::forward<V>(values)...); }

    template <class... V>
    static void DispatchDeferred(EventID id, V&&... values) {
        PostDispatch(id, std::tuple<EventValue<V>...>(std::forward<V>(values)...));
    }
    template <EventID Id, class... V>
    requires HasEventSignature<Id>
    static void DispatchDeferred(V&&... values) {
        [&]<class... Args>(EventArgs<Args...>) {
            static_assert(sizeof...(Args) == sizeof...(V),
                          "wrong number of payload values for this event");
            PostDispatch(Id, std::tuple<Args...>(Convert<Args>(std::forward<V>(values))...));
        }(typename EventSignature<Id>::Args{});
    }

    // --- Maintenance (nothing in the game calls these; tests start from a clean table) ---
    // Drops every handler of the id; with removeKey also the id's entry.
    void ClearListeners(EventID id, bool removeKey);
    void RemoveEvent(EventID id) { ClearListeners(id, true); }
    void ClearAll();

    // Handlers the id holds now; for tests and diagnostics.
    int ListenerCount(EventID id) const;
    bool HasEntry(EventID id) const { return table_.contains(id); }

private:
    struct HandlerType {
        std::type_index index;
        std::string (*name)();
        template <class... Args>
        static HandlerType Of() {
            return {std::type_index(typeid(EventCallback<Args...>)),
                    &EventCallback<Args...>::TypeName};
        }
    };
    struct Entry {
        virtual ~Entry() = default;
        bool removed = false;
    };
    template <class... Args>
    struct TypedEntry final : Entry {
        explicit TypedEntry(EventCallback<Args...> h) : handler(std::move(h)) {}
        EventCallback<Args...> handler;
    };
    struct Chain {
        std::type_index type{typeid(void)};
        std::string (*typeName)() = nullptr;
        std::vector<std::shared_ptr<Entry>> handlers;
    };
    // Only implicit conversions: a number does not silently become a seat or a placement.
    template <class T, class V>
    static T Convert(V&& value) {
        static_assert(std::is_convertible_v<V&&, T>, "payload value of the wrong type");
        return std::forward<V>(value);
    }

    LumoEventBus() = default;

    // Returns the id's chain, ready to take a handler of the given type, or throws.
    Chain& ChainForAdd(EventID id, const HandlerType& type);
    // Null when the id has no entry; throws when it holds handlers of another type.
    Chain* ChainForRemove(EventID id, const HandlerType& type);
    // A copy of the handlers to deliver to, empty when there is nothing to do; throws when the
    // chain holds handlers of another type.
    std::vector<std::shared_ptr<Entry>> Snapshot(EventID id, const HandlerType& type,
                                                 bool typedForm) const;
    static void Remove(Chain& chain, std::vector<std::shared_ptr<Entry>>::iterator at);

    template <class... Args>
    void DispatchExact(EventID id, const Args&... values) {
        auto handlers = Snapshot(id, HandlerType::Of<Args...>(), sizeof...(Args) > 0);
        for (const auto& entry : handlers) {
            if (entry->removed) continue;
            static_cast<const TypedEntry<Args...>&>(*entry).handler(values...);
        }
    }
    template <EventID Id, class... V>
    void DispatchAs(V&&... values) {
        [&]<class... Args>(EventArgs<Args...>) {
            static_assert(sizeof...(Args) == sizeof...(V),
                          "wrong number of payload values for this event");
            DispatchExact<Args...>(Id, Convert<Args>(std::forward<V>(values))...);
        }(typename EventSignature<Id>::Args{});
    }
    template <class... Args>
    static void PostDispatch(EventID id, std::tuple<Args...> values) {
        MainThreadDispatcher::Post([id, values = std::move(values)]() {
            std::apply([id](const Args&... v) { Instance().DispatchExact<Args...>(id, v...); },
                       values);
        });
    }

    std::map<EventID, Chain> table_;
};

template <class... Args>
class LumoEventBusHandleInfo final : public LumoEventBusHandleBaseInfo {
public:
    LumoEventBusHandleInfo(EventID eventId, EventCallback<Args...> handler)
        : LumoEventBusHandleBaseInfo(eventId), handler_(std::move(handler)) {}

    const EventCallback<Args...>& Handler() const { return handler_; }

    void Unregister() override {
        if (TakeRegistration()) LumoEventBus::Instance().RemoveListener(GetEventId(), handler_);
    }

private:
    EventCallback<Args...> handler_;
};

template <class... Args>
std::shared_ptr<IEventListener> LumoEventBus::AddListener(EventID id,
                                                          EventCallback<Args...> handler) {
    Chain& chain = ChainForAdd(id, HandlerType::Of<Args...>());
    auto handle = std::make_shared<LumoEventBusHandleInfo<Args...>>(id, handler);
    chain.handlers.push_back(std::make_shared<TypedEntry<Args...>>(std::move(handler)));
    return handle;
}

template <class... Args>
void LumoEventBus::RemoveListener(EventID id, const EventCallback<Args...>& handler) {
    Chain* chain = ChainForRemove(id, HandlerType::Of<Args...>());
    if (!chain) return;
    for (auto it = chain->handlers.end(); it != chain->handlers.begin();) {
        --it;
        if (static_cast<const TypedEntry<Args...>&>(**it).handler == handler) {
            Remove(*chain, it);
            return;
        }
    }
}

}  // namespace quillo
