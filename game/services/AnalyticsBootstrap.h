#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "platform/Analytics.h"

namespace quillo {

// Starts analytics at launch: once the service's dependency check has answered, whatever the
// answer, the analytics facade is enabled on the main thread and the start events are sent.
class AnalyticsBootstrap final : public engine::Component {
public:
protected:
    void Start() override;
};

}  // namespace quillo
