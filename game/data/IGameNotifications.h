#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace quillo {

// What the stores need of the game's local-notification service, which lives with the services
// after the first scene and registers itself with its users (LevelProgressManager).
class IGameNotifications {
public:
    virtual ~IGameNotifications() = default;

    // True once the device's notification service has been set up.
    virtual bool Initialized() const = 0;
    // Schedules a notification for a local wall-clock time; -1 when nothing was scheduled
    // (notifications switched off, not initialised, or the device refused it).
    virtual std::int32_t SendNotification(const std::string& title, const std::string& body,
                                          std::chrono::local_seconds fireTime,
                                          std::optional<int> badgeNumber, bool reschedule) = 0;
    // An id that is no longer pending changes nothing.
    virtual void CancelNotification(std::int32_t id) = 0;
};

}  // namespace quillo
