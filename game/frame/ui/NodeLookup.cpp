/*
 * Finds nodes by collector key first and by a recursive name search second.
 */
#include "game/frame/ui/NodeLookup.h"

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Log.h"

namespace quillo {
namespace {

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
engine::Node* FindByName(engine::Node& node, std::string_view name) {
    for (engine::Node* child : node.Children()) {
        if (child->Name() == name) return child;
        if (engine::Node* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* FindInSubtree(engine::Node& root, std::string_view name) {
    if (auto* collector = root.GetComponent<engine::ReferenceCollector>()) {
        engine::Node* bound = collector->GetTreeNode(name);
        // A key may point outside root's tree; such a node is passed over and the name search
        // decides.
        if (bound && (bound == &root || bound->IsChildOf(&root))) return bound;
    }
    return FindByName(root, name);
}

engine::Node* FindRequired(engine::Node& root, std::string_view name, std::string_view owner) {
    engine::Node* node = FindInSubtree(root, name);
    // Null is still returned after logging, so callers must check it.
    if (!node) engine::LogError("{}: no \"{}\" in {}", owner, name, root.Name());
    return node;
}

}  // namespace quillo
