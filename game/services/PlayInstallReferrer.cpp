/*
 * Passes one install-referrer request to the bridge's client, with a listener proxy carrying the
 * answer back to the callback.
 */
#include "game/services/PlayInstallReferrer.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "platform/InstallReferrer.h"

namespace quillo {

void PlayInstallReferrer::GetInstallReferrerInfo(InstallReferrerCallback callback) {
    platform::InstallReferrerClient* client = InstallReferrerBridge::GetClient();
    if (!client) {
        engine::LogInfo("install referrer: no client on this device");
        return;
    }
    // The callback is copied, not moved, because the catch block below still needs it.
    auto proxy = std::make_shared<InstallReferrerStateListenerProxy>(callback);
    InstallReferrerBridge::SetCurrentListener(proxy);
    try {
        client->StartConnection(
            [proxy](int responseCode) { proxy->onInstallReferrerSetupFinished(responseCode); });
    } catch (const std::exception& e) {
        // A connection that throws is reported as code 0 with the exception's text.
        if (callback) callback(InstallReferrerDetails::Failed(0, e.what()));
    }
}

}  // namespace quillo
