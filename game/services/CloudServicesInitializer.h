#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "platform/CloudServices.h"

namespace quillo {

// Starts the engine maker's cloud services at launch, which the store's purchases need. On
// success IsInitialized turns true and OnUGCInitialized is sent; a failure is swallowed and
// purchases then never start in this run.
class CloudServicesInitializer final : public engine::Component {
public:
    static bool IsInitialized() { return initialized_; }
    // Forgets the start; for tests.
    static void ResetStatus() { initialized_ = false; }

    std::string environment = "production";

protected:
    void Start() override;

private:
    static inline bool initialized_ = false;
};

}  // namespace quillo
