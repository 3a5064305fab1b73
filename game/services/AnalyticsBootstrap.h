#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "platform/Analytics.h"

namespace quillo {

// Starts analytics at launch: once the service's dependency check has answered, whatever the
// answer, the analytics facade is enabled on the main thread and the start events are sent.
class AnalyticsBootstrap final : public engine::Component {
public:
    // The device's analytics service; set once at start-up (tests set a double).
    static void SetService(std::shared_ptr<platform::AnalyticsService> service);

protected:
    void Start() override;
};

}  // namespace quillo
