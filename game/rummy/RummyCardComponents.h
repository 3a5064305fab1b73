#pragma once

#include <string_view>

#include "engine/core/Node.h"
#include "game/frame/ui/NodeLookup.h"

namespace engine {
class ComponentRegistry;
}

namespace quillo {

// Registers the card view, sprite cache, card flights and table sound bank with the template
// registry (the global one unless given), so table templates can attach them by type name.
void RegisterRummyCardComponents();
void RegisterRummyCardComponents(engine::ComponentRegistry& registry);

// A node the table binds by name, seen from `from`: FindInSubtree at `from`, then at its parent,
// and so on up to the root. Null when the tree has none.
engine::Node* FindBoundNode(engine::Node& from, std::string_view name);

// The nearest component of type T: in `from`'s own subtree, else below its parent, and so on up
// to the root (inactive nodes included). Used once, when a view first needs a table service.
template <class T>
T* FindNearestInTree(engine::Node& from) {
    for (engine::Node* n = &from; n; n = n->Parent()) {
        if (T* found = n->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

}  // namespace quillo
