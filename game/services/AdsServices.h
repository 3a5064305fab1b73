#pragma once

#include <memory>

#include "engine/storage/PreferenceStore.h"
#include "platform/Ads.h"
#include "platform/AdsSettings.h"
#include "platform/Analytics.h"
#include "platform/Consent.h"

namespace quillo {

class AdsEnvironment;

// The device services and settings the ads run on, kept in the start-up's services (tests
// install doubles). Any member may be missing: the ads then log and do without it.
struct AdsServices {
    std::shared_ptr<platform::AdsService> ads;
    std::shared_ptr<platform::ConsentService> consent;
    // The revenue reports go to the analytics service directly, with number parameters.
    std::shared_ptr<platform::AnalyticsService> analytics;
    // The engine's preference store, home of the revenue bookkeeping.
    std::shared_ptr<engine::PreferenceStore> preferences;
    // Ad unit ids and test devices.
    platform::AdsSettings settings;
    // The game's services by default.
    std::shared_ptr<AdsEnvironment> environment;

    // Replaces what was installed and hands the test devices to AdsSdkController.
    static void Install(AdsServices services);
    static const AdsServices& Current();
    static AdsEnvironment& Environment();
};

}  // namespace quillo
