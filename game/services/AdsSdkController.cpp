/*
 * Configures the advertising service and starts it, at once if consent already allows ads and
 * again when the consent round ends. Both paths meet in StartSdk, where the static status_ lets
 * only one start run at a time. The service's answer is posted to the main thread, where it
 * settles status_ and runs one of the two callbacks.
 */
#include "game/services/AdsSdkController.h"

#include "engine/core/Log.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/AdsConsentController.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsServices.h"

namespace quillo {

void AdsSdkController::Awake() {
    GetNode().GetOrAddComponent<AdsConsentController>();
}

void AdsSdkController::Initialize(std::function<void()> onInitialized,
                                  std::function<void()> onNotStarted) {
    platform::AdsService* ads = AdsServices::Current().ads.get();
    if (!ads) {
        engine::LogError("ads: no advertising service to start");
        return;
    }
    // These settings and the request configuration are applied before StartSdk, so they hold from
    // the first ad request.
    ads->SetAppPauseOnFullScreenAd(true);
    ads->SetRaiseAdEventsOnMainThread(true);
    // Test devices only in debug builds: a shipped build must not ask for test ads.
    platform::RequestConfiguration configuration;
    if (AdsServices::Environment().IsDebugBuild()) configuration.testDeviceIds = testDeviceIds;
    ads->SetRequestConfiguration(std::move(configuration));

    // The callbacks are copied, not moved, because the consent completion below needs them again.
    if (AdsConsentController::CanRequestAds()) StartSdk(onInitialized, onNotStarted);
    AdsConsentController* consent = GetNode().GetOrAddComponent<AdsConsentController>();
    // The consent form may stay open for long; the handle turns null if this component is
    // destroyed meanwhile, and the completion then starts nothing.
    engine::Handle<AdsSdkController> self(this);
    consent->GatherConsent([self, onInitialized, onNotStarted](std::optional<std::string> error) {
        if (error) engine::LogInfo("ads: consent not gathered ({}); starting anyway", *error);
        if (self) self->StartSdk(onInitialized, onNotStarted);
    });
}

void AdsSdkController::StartSdk(std::function<void()> onInitialized,
                                std::function<void()> onNotStarted) {
    // Tests whether a value is present, not whether it is true, so a start still running (false)
    // also returns here. The callbacks of such a call are dropped.
    if (status_) return;
    platform::AdsService* ads = AdsServices::Current().ads.get();
    if (!ads) {
        engine::LogError("ads: no advertising service to start");
        return;
    }
    // Set before the service is called, so a second StartSdk during the wait finds the start
    // taken.
    status_ = false;
    ads->Initialize([onInitialized = std::move(onInitialized),
                     onNotStarted = std::move(onNotStarted)](
                        std::optional<platform::InitializationStatus> status) {
        MainThreadDispatcher::Post([onInitialized, onNotStarted, status] {
            if (!status) {
                engine::LogWarning("ads: the service started without a status; not started");
                // Back to none, or every later StartSdk would return early.
                status_.reset();
                if (onNotStarted) onNotStarted();
                return;
            }
            // Set before the callback, which may load ads and relies on IsInitialized being true.
            // Adapters that are not ready are only logged and do not undo the start.
            status_ = true;
            if (onInitialized) onInitialized();
            for (const auto& [adapter, state] : status->adapters) {
                engine::LogInfo(
                    "ads: adapter {} {} ({})", adapter,
                    state.state == platform::AdapterStatus::State::Ready ? "ready" : "not ready",
                    state.description);
            }
        });
    });
}

}  // namespace quillo
