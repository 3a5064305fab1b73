/*
 * Enters the wallet and goods widgets in the global component registry, each under a string equal
 * to its class name.
 */
#include "game/data/DataUiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/data/CoinWatcherComponent.h"
#include "game/data/GoodsItemUI.h"

namespace quillo {

void RegisterDataUiComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<CoinWatcherComponent>("CoinWatcherComponent");
    registry.Register<GoodsItemUI>("GoodsItemUI");
}

}  // namespace quillo
