#pragma once

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"

namespace quillo {

// The service of free coins. At start-up it is a launch module that loads its table and always
// reports; the feature itself builds on that table.
class FreeCoinManager final : public TableLaunchModule<TbFreeCoin> {
public:
    static constexpr const char* kNotificationTitle = "Quillo";
    static constexpr const char* kNotificationText =
        "♠️♥️♣️♦️ Free coins are ready!";

    // The process-wide one, loading its table through the asset system.
    static FreeCoinManager& Instance();

    explicit FreeCoinManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    FreeCoinManager(const FreeCoinManager&) = delete;
    FreeCoinManager& operator=(const FreeCoinManager&) = delete;

    // Announces the free reward for the time it becomes collectable, once the notification
    // service is set up, free coins are unlocked and the free-coins record exists.
    void ScheduleFreeCoinNotification();
};

}  // namespace quillo
