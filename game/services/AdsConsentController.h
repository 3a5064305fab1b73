#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "platform/Consent.h"

namespace quillo {

// The consent half of the ads start: asks the consent service for an update and, when ads may
// not be requested yet, loads and shows its form. Main thread only; the service's answers are
// posted here first.
class AdsConsentController final : public engine::Component {
public:
    // The completion's argument: the error's message, none on success.
    using Completion = std::function<void(std::optional<std::string> error)>;

    // False without a consent service.
    static bool CanRequestAds();

    void GatherConsent(Completion onComplete);

private:
    static void OnConsentInfoUpdated(std::optional<platform::FormError> error,
                                     Completion onComplete);
};

}  // namespace quillo
