#include "game/features/FreeCoinManager.h"

#include <chrono>
#include <optional>

#include "game/config/TableAssetLoad.h"
#include "game/data/LocalCalendar.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/services/GameNotificationsManager.h"

namespace quillo {

FreeCoinManager& FreeCoinManager::Instance() {
    static FreeCoinManager instance(&LoadTableAssetAsync);
    return instance;
}

void FreeCoinManager::ScheduleFreeCoinNotification() {
    GameNotificationsManager& notifications = GameNotificationsManager::Instance();
    if (!notifications.Initialized() || !UnlockManager::Instance().IsFreeCoinUnlocked()) return;
    const UserCacheProto::PFreeCoinsCache* record = UserCacheData::Instance().GetFreeCoinsCache();
    if (!record) return;
    const auto fireTime = std::chrono::floor<std::chrono::seconds>(
        LocalCalendar::ToLocal(record->free_reward_next_time()));
    notifications.SendNotification(kNotificationTitle, kNotificationText, fireTime, std::nullopt,
                                   true);
}

}  // namespace quillo
