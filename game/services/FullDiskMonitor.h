#pragma once

#include <string>

#include "engine/core/Component.h"

namespace quillo {

// Stops the player at the low-storage screen when a logged exception says the device storage
// is full. Listens to the engine's log while enabled. A long-lived component added at launch.
class FullDiskMonitor final : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLogMessage(const std::string& message, engine::LogType type) override;
};

}  // namespace quillo
