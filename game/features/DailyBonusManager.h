#pragma once

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"

namespace quillo {

// The service of the daily bonus. At start-up it is a launch module that loads its table and always
// reports; the feature itself builds on that table.
class DailyBonusManager final : public TableLaunchModule<TbDailyBonus> {
public:
    // The process-wide one, loading its table through the asset system.
    static DailyBonusManager& Instance();

    explicit DailyBonusManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    DailyBonusManager(const DailyBonusManager&) = delete;
    DailyBonusManager& operator=(const DailyBonusManager&) = delete;
};

}  // namespace quillo
