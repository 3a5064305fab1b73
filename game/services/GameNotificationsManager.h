#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/data/IGameNotifications.h"
#include "platform/Notifications.h"

namespace quillo {

// The game's local notifications: sets up the device's notification service once after the
// first scene, then schedules and cancels through it. Nothing is sent while the global setting
// "notification_support" is off. The level-challenge reminder reaches it through
// IGameNotifications. Process-wide; main thread only (the service's answer is posted here).
class GameNotificationsManager final : public IGameNotifications {
public:
    static constexpr const char* kTitle = "Quillo";

    static GameNotificationsManager& Instance();
    // Forgets the service and its start; for tests.
    static void ResetInstance();

    // Registers with the level progress, then starts the service's set-up, which answers over
    // the next frames; later calls do nothing while a set-up is running or done. Without a
    // notification service in LaunchServices nothing is set up.
    void Initialize();

    bool Initialized() const override { return initialized_; }
    // The id of the scheduled notification; -1 when the setting is off, the service is not set
    // up or it refused the notification.
    std::int32_t SendNotification(const std::string& title, const std::string& body,
                                  std::chrono::local_seconds fireTime,
                                  std::optional<int> badgeNumber, bool reschedule) override;
    void CancelNotification(std::int32_t id) override;
    void CancelAllNotifications();

private:
    std::shared_ptr<platform::NotificationService> service_;
    // Known to the level progress, which must then forget it when this goes.
    bool registered_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    // Tells a late answer of a service that was reset apart from the current one.
    std::uint32_t generation_ = 0;
};

}  // namespace quillo
