#include "app/GameComponents.h"

#include "game/config/ConfigUiComponents.h"
#include "game/data/DataUiComponents.h"
#include "game/frame/ui/UiKitComponents.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/rummy/RummyHandComponents.h"

namespace quillo {

void RegisterGameComponents() {
    // The engine's widgets are in the registry from its start; the game's come layer by layer.
    RegisterUiKitComponents();
    RegisterConfigUiComponents();
    RegisterDataUiComponents();
    RegisterRummyCardComponents();
    RegisterRummyHandComponents();
}

}  // namespace quillo
