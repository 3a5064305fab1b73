#pragma once

#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/frame/events/EventCallback.h"
#include "game/frame/events/EventID.h"

namespace quillo {

// The handle of one handler added to the bus. Unregister removes that handler; a handle tied to
// a node (EventListenerExtensions::UnregisterWhenDestroyed) is unregistered when the node goes.
class IEventListener {
public:
    virtual ~IEventListener() = default;

    virtual bool IsBound() const = 0;
    virtual void SetIsBound(bool bound) = 0;
    virtual engine::Handle<engine::Node> BoundObject() const = 0;
    virtual void SetBoundObject(engine::Handle<engine::Node> object) = 0;
    virtual void Unregister() = 0;
};

class LumoEventBusHandleBaseInfo : public IEventListener {
public:
    explicit LumoEventBusHandleBaseInfo(EventID eventId) : eventId_(eventId) {}

    EventID GetEventId() const { return eventId_; }

    bool IsBound() const override { return isBound_; }
    void SetIsBound(bool bound) override { isBound_ = bound; }
    engine::Handle<engine::Node> BoundObject() const override { return boundObject_; }
    void SetBoundObject(engine::Handle<engine::Node> object) override {
        boundObject_ = std::move(object);
    }

protected:
    // A handle stands for one registration, so it removes one handler at most, however often
    // it is unregistered (by its owner and by a destroy trigger, say).
    bool TakeRegistration() { return !std::exchange(unregistered_, true); }

private:
    EventID eventId_;
    bool isBound_ = false;
    engine::Handle<engine::Node> boundObject_;
    bool unregistered_ = false;
};

// Defined in LumoEventBus.h, where RemoveListener is.
template <class... Args>
class LumoEventBusHandleInfo;

}  // namespace quillo
