/*
 * Guards the device's notification service behind a set-up that is started once and answered
 * later. Initialize registers with the level progress, asks the service to set itself up and takes
 * the answer on the main thread; until that answer is positive, sends return -1 and cancels do
 * nothing.
 */
#include "game/services/GameNotificationsManager.h"

#include "engine/core/Log.h"
#include "game/config/GlobalConfigManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/LaunchServices.h"

namespace quillo {
namespace {

// Holds the instance in a pointer rather than as a plain static, so ResetInstance can destroy it
// and the next Instance call builds a fresh one.
std::unique_ptr<GameNotificationsManager>& Slot() {
    static std::unique_ptr<GameNotificationsManager> instance;
    return instance;
}

}  // namespace

GameNotificationsManager& GameNotificationsManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameNotificationsManager>();
    return *slot;
}

void GameNotificationsManager::ResetInstance() {
    // Level progress was given a raw pointer to this instance, so it is cleared before the
    // instance is destroyed.
    if (Slot() && Slot()->registered_) LevelProgressManager::Instance().SetNotifications(nullptr);
    Slot().reset();
}

void GameNotificationsManager::Initialize() {
    if (initializing_ || initialized_) return;
    LevelProgressManager::Instance().SetNotifications(this);
    registered_ = true;
    service_ = LaunchServices::Current().notifications;
    // Neither flag is set on this path, so a later Initialize looks for a service again.
    if (!service_) {
        engine::LogWarning("notifications: no notification service; none will be sent");
        return;
    }
    initializing_ = true;
    const std::uint32_t generation = ++generation_;
    // The answer may come from the service's own thread; only the main thread touches state.
    service_->Initialize([generation](bool ok) {
        MainThreadDispatcher::Post([generation, ok] {
            auto& slot = Slot();
            if (!slot || slot->generation_ != generation) return;
            slot->initializing_ = false;
            // A failed set-up leaves both flags false, which allows another Initialize call to
            // retry.
            slot->initialized_ = ok;
            if (!ok) engine::LogWarning("notifications: the service could not be set up");
        });
    });
}

std::int32_t GameNotificationsManager::SendNotification(const std::string& title,
                                                        const std::string& body,
                                                        std::chrono::local_seconds fireTime,
                                                        std::optional<int> badgeNumber,
                                                        bool reschedule) {
    // Read on every send, so a changed setting counts from the next notification on.
    if (!GlobalConfigManager::Instance().GetNotificationSupport()) return -1;
    if (!initialized_ || !service_) return -1;
    auto id = service_->Schedule(
        platform::NotificationRequest{title, body, fireTime, badgeNumber, reschedule});
    if (!id) {
        engine::LogWarning("notifications: \"{}\" not scheduled: {}", body, id.error().message);
        return -1;
    }
    return *id;
}

void GameNotificationsManager::CancelNotification(std::int32_t id) {
    // The global setting is not asked here, so notifications scheduled earlier can still be
    // cancelled after it was turned off.
    if (service_ && initialized_) service_->Cancel(id);
}

void GameNotificationsManager::CancelAllNotifications() {
    if (service_ && initialized_) service_->CancelAll();
}

}  // namespace quillo
