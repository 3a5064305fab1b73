#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Host.h"
#include "platform/AdsSettings.h"
#include "platform/Consent.h"
#include "platform/Executor.h"
#include "platform/WorkerThreads.h"

namespace platform {

// Desktop consent service. The simulated region asks for consent when the settings say so, or
// when a debug build names the EEA as its debug region. The form is an overlay with an "Accept"
// button that does not pause the app; headless, it accepts by itself after the form time. The
// choice is kept in a small file (none: for this run only). The update answers from a worker
// thread, as the phone's service may; the form's answer comes through the main-thread executor.
// Main thread only, except CanRequestAds. Construct after the host and destroy before.
class SimulatedConsent final : public ConsentService {
public:
    static constexpr std::string_view kFormName = "ConsentForm";
    static constexpr std::string_view kFileName = "ads_consent.json";

    SimulatedConsent(engine::Host& host, Executor& mainThread, ConsentSimulationSettings settings,
                     std::filesystem::path storeFile = {});
    ~SimulatedConsent() override;
    SimulatedConsent(const SimulatedConsent&) = delete;
    SimulatedConsent& operator=(const SimulatedConsent&) = delete;

    bool CanRequestAds() const override { return canRequestAds_; }
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;

    bool IsFormShowing() const { return form_.IsAlive(); }
    // Presses the form's "Accept"; what a tap on it does.
    void Accept();

private:
    struct Timer {
        double due;
        std::function<void()> fire;
    };

    void After(double seconds, std::function<void()> fire);
    void RunDueTimers();
    void ShowForm();
    void Store() const;

    engine::Host& host_;
    Executor& mainThread_;
    ConsentSimulationSettings settings_;
    std::filesystem::path storeFile_;
    bool required_ = false;
    bool obtained_ = false;
    std::atomic<bool> canRequestAds_ = false;
    std::vector<Timer> timers_;
    std::vector<ConsentCallback> waiting_;
    engine::Handle<engine::Node> form_;
    engine::Host::HookId timerHook_ = 0;
    WorkerThreads workers_;
};

}  // namespace platform
