/*
 * Logs the environment and reports a successful start, from a worker job through completions_.
 */
#include "platform/CloudServices.h"

#include "engine/core/Log.h"

namespace platform {

void DesktopCloudServices::Initialize(const std::string& environment,
                                      std::function<void(std::expected<void, Error>)> onDone) {
    engine::LogInfo("cloud services: started for \"{}\"", environment);
    workers_.Run([this, onDone = std::move(onDone)](std::stop_token) {
        // The empty braces make an expected without an error.
        completions_.Post([onDone] { onDone({}); });
    });
}

}  // namespace platform
