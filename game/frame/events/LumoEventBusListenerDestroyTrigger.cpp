/*
 * Ties event registrations to a node's lifetime through a component that holds their handles.
 * Binding a handle records the node on it and adds it to that node's single trigger, and the
 * component's end unregisters whatever it holds.
 */
#include "game/frame/events/LumoEventBusListenerDestroyTrigger.h"

#include <utility>

#include "engine/core/Log.h"

namespace quillo {

LumoEventBusListenerDestroyTrigger::~LumoEventBusListenerDestroyTrigger() {
    // A node that never became active gets no OnDestroy; its handles still go with it.
    UnregisterAll();
}

void LumoEventBusListenerDestroyTrigger::Add(std::shared_ptr<IEventListener> handle) {
    if (handle) handles_.push_back(std::move(handle));
}

void LumoEventBusListenerDestroyTrigger::OnDestroy() {
    UnregisterAll();
}

void LumoEventBusListenerDestroyTrigger::UnregisterAll() {
    // Emptying the member first lets the destructor run after OnDestroy and find nothing left, and
    // keeps the loop on a list that no callback can change.
    std::vector<std::shared_ptr<IEventListener>> handles = std::exchange(handles_, {});
    for (const auto& handle : handles) {
        engine::InvokeGuarded("event listener destroy trigger", [&] { handle->Unregister(); });
    }
}

void EventListenerExtensions::UnregisterWhenDestroyed(const std::shared_ptr<IEventListener>& handle,
                                                      engine::Node* node) {
    if (!handle) return;
    if (!node || node->IsDestroyRequested()) {
        handle->Unregister();
        return;
    }
    handle->SetIsBound(true);
    handle->SetBoundObject(node->GetHandle());
    // All handles tied to one node share one trigger.
    node->GetOrAddComponent<LumoEventBusListenerDestroyTrigger>()->Add(handle);
}

}  // namespace quillo
