/*
 * Gets the player's consent for ads before any are requested. GatherConsent updates the consent
 * information, and OnConsentInfoUpdated then either finishes or shows the form if one is required.
 * The service's answers are posted to the main thread before they are handled, and the completion
 * receives an error text or nothing.
 */
#include "game/services/AdsConsentController.h"

#include "engine/core/Log.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsSdkController.h"
#include "game/services/AdsServices.h"

namespace quillo {

// Having no consent service counts as having no permission.
bool AdsConsentController::CanRequestAds() {
    platform::ConsentService* consent = AdsServices::Current().consent.get();
    return consent && consent->CanRequestAds();
}

void AdsConsentController::GatherConsent(Completion onComplete) {
    platform::ConsentService* consent = AdsServices::Current().consent.get();
    if (!consent) {
        // Reports through the dispatcher, as the other outcomes do, so the completion has one way
        // of arriving.
        MainThreadDispatcher::Post([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete("no consent service");
        });
        return;
    }
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // The debug region and test devices only in debug builds, so that a shipped build asks
    // every player as their own region requires.
    if (AdsServices::Environment().IsDebugBuild()) {
        parameters.debugSettings = platform::ConsentDebugSettings{platform::DebugGeography::EEA,
                                                                  AdsSdkController::testDeviceIds};
    }
    consent->Update(
        parameters, [onComplete = std::move(onComplete)](std::optional<platform::FormError> error) {
            MainThreadDispatcher::Post(
                [onComplete, error] { OnConsentInfoUpdated(error, std::move(onComplete)); });
        });
}

void AdsConsentController::OnConsentInfoUpdated(std::optional<platform::FormError> error,
                                                Completion onComplete) {
    // An empty completion becomes one that does nothing, so the paths below can call it unchecked.
    if (!onComplete) onComplete = [](std::optional<std::string>) {};
    if (error) return onComplete(error->message);
    // When ads may already be requested, the form step is skipped.
    if (CanRequestAds()) return onComplete(std::nullopt);
    // Looked up afresh, because this runs some time after the request and the service may have
    // gone.
    platform::ConsentService* consent = AdsServices::Current().consent.get();
    if (!consent) return onComplete("no consent service");
    consent->LoadAndShowConsentFormIfRequired([onComplete = std::move(onComplete)](
                                                  std::optional<platform::FormError> formError) {
        MainThreadDispatcher::Post([onComplete, formError] {
            // No error means only that the form step ended normally, not that consent was given;
            // CanRequestAds answers that.
            onComplete(formError ? std::optional<std::string>(formError->message) : std::nullopt);
        });
    });
}

}  // namespace quillo
