/*
 * Enters three component classes in the global component registry, each under a text name equal to
 * its class name.
 */
#include "game/config/ConfigUiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/FPSDisplay.h"
#include "game/config/FileLogger.h"
#include "game/config/NumberText.h"

namespace quillo {

void RegisterConfigUiComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<NumberText>("NumberText");
    registry.Register<FPSDisplay>("FPSDisplay");
    registry.Register<FileLogger>("FileLogger");
}

}  // namespace quillo
