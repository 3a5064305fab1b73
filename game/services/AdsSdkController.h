#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace quillo {

// Starts the advertising service, after the player's consent where the region asks for it,
// and tells whether it is ready. On the keep-alive object, beside its AdsConsentController
// (added with it). Main thread only; the service's answers are posted here first.
class AdsSdkController final : public engine::Component {
public:
    // The configured test devices; used by debug builds only.
    static inline std::vector<std::string> testDeviceIds;

    // True once the service reported its start; stays true for the process.
    static bool IsInitialized() { return status_ == true; }
    // Forgets the start; for tests.
    static void ResetStatus() { status_.reset(); }

    // Request configuration, then an immediate start when consent already allows ads, then
    // the consent update (and form) whose completion starts the service in any case.
    void Initialize(std::function<void()> onInitialized, std::function<void()> onNotStarted = {});
    // Starts the service unless a start is running or done. onInitialized runs once the start
    // reports a status; a start without one leaves the service unstarted for a later try and
    // runs onNotStarted instead, so the caller can ask again.
    void StartSdk(std::function<void()> onInitialized, std::function<void()> onNotStarted = {});

protected:
    void Awake() override;

private:
    // None: not started; false: starting; true: started.
    static inline std::optional<bool> status_;
};

}  // namespace quillo
