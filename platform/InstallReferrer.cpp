/*
 * Answers as the store's referrer client from fixed settings. StartConnection notes whether the
 * configured code is OK and sends that code through a worker and the executor; GetInstallReferrer
 * gives the configured details only once that has marked the client connected.
 */
#include "platform/InstallReferrer.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace platform {

const std::vector<std::pair<std::string_view, int>>& InstallReferrerClient::ResponseCodes() {
    static const std::vector<std::pair<std::string_view, int>> codes = {
        {"OK", OK},
        {"FEATURE_NOT_SUPPORTED", FEATURE_NOT_SUPPORTED},
        {"SERVICE_UNAVAILABLE", SERVICE_UNAVAILABLE},
        {"DEVELOPER_ERROR", DEVELOPER_ERROR},
        {"SERVICE_DISCONNECTED", SERVICE_DISCONNECTED},
    };
    return codes;
}

SettingsInstallReferrer::SettingsInstallReferrer(Settings settings, Executor& completions)
    : settings_(std::move(settings)), completions_(completions) {}

void SettingsInstallReferrer::StartConnection(std::function<void(int)> onSetupFinished) {
    // Set before the answer goes out, so the callback can already ask for the details.
    connected_ = settings_.responseCode == OK;
    engine::LogInfo("install referrer: set-up answers {}", settings_.responseCode);
    workers_.Run([this, onSetupFinished = std::move(onSetupFinished)](std::stop_token) {
        // The posted action holds copies of the callback and the code, so it does not need this
        // object when it runs.
        completions_.Post(
            [onSetupFinished, code = settings_.responseCode] { onSetupFinished(code); });
    });
}

std::optional<ReferrerDetails> SettingsInstallReferrer::GetInstallReferrer() {
    if (!connected_) throw std::runtime_error("install referrer: not connected");
    return settings_.details;
}

}  // namespace platform
