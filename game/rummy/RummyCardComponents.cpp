/*
 * Registers the table's card components under the names templates use, and finds nodes by name
 * from any place in the tree. The overload without arguments forwards to the global registry, so
 * the list of types is kept once.
 */
#include "game/rummy/RummyCardComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/rummy/CardAssetCacheMgr.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/GameAudioSounds.h"

namespace quillo {

void RegisterRummyCardComponents(engine::ComponentRegistry& registry) {
    registry.Register<CardComponent>("CardComponent");
    registry.Register<CardAssetCacheMgr>("CardAssetCacheMgr");
    registry.Register<CardMoveManager>("CardMoveManager");
    registry.Register<GameAudioSounds>("GameAudioSounds");
}

void RegisterRummyCardComponents() {
    RegisterRummyCardComponents(engine::ComponentRegistry::Global());
}

// The nearest match wins: a name that occurs twice resolves to the one under the closest ancestor.
engine::Node* FindBoundNode(engine::Node& from, std::string_view name) {
    for (engine::Node* n = &from; n; n = n->Parent()) {
        if (engine::Node* found = FindInSubtree(*n, name)) return found;
    }
    return nullptr;
}

}  // namespace quillo
