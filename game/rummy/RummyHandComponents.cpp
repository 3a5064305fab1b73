/*
 * Registers the components of the human's hand under the type names that table templates refer to.
 * The overload without arguments passes the global registry to the other one, so both register the
 * same list, and a renamed string must be changed in the templates too.
 */
#include "game/rummy/RummyHandComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/rummy/Player0Gesture.h"
#include "game/rummy/Player0GroupFrame.h"
#include "game/rummy/Player0GroupFrameManager.h"
#include "game/rummy/Player0HandGroup.h"
#include "game/rummy/Player0HandGroupManager.h"

namespace quillo {

void RegisterRummyHandComponents(engine::ComponentRegistry& registry) {
    registry.Register<Player0HandGroupManager>("Player0HandGroupManager");
    registry.Register<Player0HandGroup>("Player0HandGroup");
    registry.Register<Player0Gesture>("Player0Gesture");
    registry.Register<Player0GroupFrameManager>("Player0GroupFrameManager");
    registry.Register<Player0GroupFrame>("Player0GroupFrame");
}

void RegisterRummyHandComponents() {
    RegisterRummyHandComponents(engine::ComponentRegistry::Global());
}

}  // namespace quillo
