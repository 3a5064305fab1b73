#include "game/services/LowMemoryMonitor.h"

#include <malloc.h>

#include "engine/assets/AssetSystem.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/LaunchContext.h"

namespace quillo {

void LowMemoryMonitor::OnLowMemory() {
    if (!HasStarted()) return;
    if (auto* package = engine::AssetSystem::GetPackage(LaunchContext::Instance().packageName)) {
        package->UnloadUnusedAssets();
    }
    LumoEventBus::DispatchDeferred<EventID::OnUnloadUnusedAssets>();
    // What a collector would free is already free here; the allocator gives it back to the
    // system.
    malloc_trim(0);
    AnalyticsLogger::LogEvent("OnLowMemoryTrigger");
}

}  // namespace quillo
