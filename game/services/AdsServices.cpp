/*
 * Keeps the ads' services in the launch context's service set, so the ads code reaches one shared
 * bundle. Install replaces it, and Environment fills in the game's own environment when none was
 * given.
 */
#include "game/services/AdsServices.h"

#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsSdkController.h"

namespace quillo {
namespace {

AdsServices& Installed() {
    return LaunchContext::Instance().Services().Part<AdsServices>();
}

}  // namespace

void AdsServices::Install(AdsServices services) {
    if (!services.environment) services.environment = std::make_shared<GameAdsEnvironment>();
    // Copied before services is moved away below.
    AdsSdkController::testDeviceIds = services.settings.testDeviceIds;
    Installed() = std::move(services);
}

const AdsServices& AdsServices::Current() {
    return Installed();
}

AdsEnvironment& AdsServices::Environment() {
    AdsServices& services = Installed();
    // Covers use before Install; Current does not fill this in.
    if (!services.environment) services.environment = std::make_shared<GameAdsEnvironment>();
    return *services.environment;
}

}  // namespace quillo
