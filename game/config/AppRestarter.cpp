/*
 * Forwards restart requests to one process-wide restarter, which can be replaced through
 * SetRestarter.
 */
#include "game/config/AppRestarter.h"

#include <utility>

#include "engine/core/Log.h"

namespace quillo {
namespace {

std::shared_ptr<platform::Restarter>& Service() {
    static std::shared_ptr<platform::Restarter> service;
    return service;
}

}  // namespace

std::expected<void, platform::Error> AppRestarter::Restart() {
    auto& service = Service();
    // Created on first use, so a restarter set earlier is kept, and setting null brings this
    // default back at the next Restart.
    if (!service) service = std::make_shared<platform::ExecRestarter>();
    auto restarted = service->Restart();
    if (!restarted) engine::LogError("AppRestarter: restart failed: {}", restarted.error().message);
    return restarted;
}

void AppRestarter::SetRestarter(std::shared_ptr<platform::Restarter> restarter) {
    Service() = std::move(restarter);
}

}  // namespace quillo
