#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine::ExecuteEvents {

// Whether the node has an active, enabled component taking events of H.
template <class H>
bool CanHandle(const Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// The node itself or its nearest ancestor that takes events of H; null when none does.
template <class H>
Node* GetEventHandler(Node* node) {
    for (; node; node = node->Parent()) {
        if (CanHandle<H>(*node)) return node;
    }
    return nullptr;
}

// Calls fn on every component of the node taking H; an exception is logged and the next one
// runs. True when at least one took it.
template <class H, class F>
bool Execute(Node* node, F&& fn) {
    if (!node || !node->ActiveInHierarchy()) return false;
    Handle<Node> alive(node);
    bool handled = false;
    for (int i = 0; alive && i < node->ComponentCount(); ++i) {
        Component* c = node->GetComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (H* handler = dynamic_cast<H*>(c)) {
            handled = true;
            InvokeGuarded(c->Describe() + " " + typeid(H).name(), [&] { fn(*handler); });
        }
    }
    return handled;
}

// Execute on GetEventHandler<H>(node); returns the node that took it, or null.
template <class H, class F>
Node* ExecuteHierarchy(Node* node, F&& fn) {
    Node* target = GetEventHandler<H>(node);
    if (target) Execute<H>(target, std::forward<F>(fn));
    return target;
}

}  // namespace engine::ExecuteEvents
