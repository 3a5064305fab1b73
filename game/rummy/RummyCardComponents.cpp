#include "game/rummy/RummyCardComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReferenceCollector.h"
#include "game/rummy/CardAssetCacheMgr.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/GameAudioSounds.h"

namespace quillo {

namespace {

engine::Node* FindByName(engine::Node& node, std::string_view name) {
    for (engine::Node* child : node.Children()) {
        if (child->Name() == name) return child;
        if (engine::Node* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void RegisterRummyCardComponents(engine::ComponentRegistry& registry) {
    registry.Register<CardComponent>("CardComponent");
    registry.Register<CardAssetCacheMgr>("CardAssetCacheMgr");
    registry.Register<CardMoveManager>("CardMoveManager");
    registry.Register<GameAudioSounds>("GameAudioSounds");
}

void RegisterRummyCardComponents() {
    RegisterRummyCardComponents(engine::ComponentRegistry::Global());
}

engine::Node* FindInSubtree(engine::Node& root, std::string_view name) {
    if (auto* collector = root.GetComponent<engine::ReferenceCollector>()) {
        engine::Node* bound = collector->GetTreeNode(name);
        if (bound && (bound == &root || bound->IsChildOf(&root))) return bound;
    }
    return FindByName(root, name);
}

engine::Node* FindBoundNode(engine::Node& from, std::string_view name) {
    for (engine::Node* n = &from; n; n = n->Parent()) {
        if (engine::Node* found = FindInSubtree(*n, name)) return found;
    }
    return nullptr;
}

}  // namespace quillo
