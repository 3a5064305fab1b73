/*
 * Asks the analytics service for its dependency check, then posts SendStartEvents to the main
 * thread, which enables the AnalyticsLogger facade and sends the start events straight to the
 * service. Without a service the check is skipped, but the facade is enabled all the same.
 */
#include "game/services/AnalyticsBootstrap.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/config/MiscUtil.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {
namespace {

std::shared_ptr<platform::AnalyticsService> Service() {
    return LaunchContext::Instance().Services().analytics;
}

// Runs later from the dispatcher, so it fetches the service again instead of relying on what Start
// saw. The flag is set before the null test and so does not depend on a service.
void SendStartEvents() {
    AnalyticsLogger::enabled = true;
    auto service = Service();
    if (!service) return;
    service->LogEvent("FirebaseStart");
    service->LogEvent(platform::AnalyticsService::kEventLogin);
    // Gives SystemBit_64 or SystemBit_32, after the running process and not the device.
    service->LogEvent(std::string("SystemBit_") + (MiscUtil::Is64BitProcess() ? "64" : "32"));
}

}  // namespace

void AnalyticsBootstrap::Start() {
    auto service = Service();
    if (!service) {
        engine::LogWarning("AnalyticsBootstrap: no analytics service is set");
        MainThreadDispatcher::Post(&SendStartEvents);
        return;
    }
    // The answer may come on a worker thread: it only logs before handing over.
    service->CheckDependencies([](platform::DependencyStatus status) {
        if (status != platform::DependencyStatus::Available) {
            engine::LogError("AnalyticsBootstrap: analytics dependencies are {}",
                             platform::DependencyStatusName(status));
        } else {
            engine::LogInfo("AnalyticsBootstrap: analytics is ready");
        }
        MainThreadDispatcher::Post(&SendStartEvents);
    });
}

}  // namespace quillo
