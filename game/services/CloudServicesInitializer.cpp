/*
 * Starts the cloud services and, on success, sets initialized_ and announces it with
 * OnUGCInitialized from the main thread. A missing service or a failed start is only logged and
 * not tried again here.
 */
#include "game/services/CloudServicesInitializer.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {
namespace {

std::shared_ptr<platform::CloudServices> Service() {
    return LaunchContext::Instance().Services().cloud;
}

}  // namespace

void CloudServicesInitializer::Start() {
    auto service = Service();
    if (!service) {
        engine::LogWarning("CloudServicesInitializer: no cloud services are set");
        return;
    }
    service->Initialize(environment, [](std::expected<void, platform::Error> result) {
        // Copied out because the result ends with this callback, while the posted lambda runs
        // later.
        std::string error = result ? std::string() : result.error().message;
        MainThreadDispatcher::Post([ok = result.has_value(), error] {
            if (!ok) {
                engine::LogWarning("CloudServicesInitializer: the start failed: {}", error);
                return;
            }
            // Set before the event goes out, since a listener such as StartPurchasesIfReady checks
            // the initialized state.
            initialized_ = true;
            LumoEventBus::DispatchDeferred<EventID::OnUGCInitialized>();
        });
    });
}

}  // namespace quillo
