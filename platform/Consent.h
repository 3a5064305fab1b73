#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The advertising service's user-consent component. Answers come through the service's own
// delivery, which may be any thread; CanRequestAds is safe from any thread.

enum class DebugGeography { Disabled, EEA, NotEEA };

// Only for test devices of debug builds: pretend to be in a region.
struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

struct FormError {
    int code = 0;
    std::string message;
};

using ConsentCallback = std::function<void(std::optional<FormError>)>;

class ConsentService {
public:
    virtual ~ConsentService() = default;

    // Whether the consent gathered so far allows ad requests.
    virtual bool CanRequestAds() const = 0;
    // Refreshes what is known of the player's consent; the error says why it could not.
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) = 0;
    // Loads the consent form and shows it when the region requires one; the answer comes once
    // it is dismissed (at once when no form is needed).
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
};

}  // namespace platform
