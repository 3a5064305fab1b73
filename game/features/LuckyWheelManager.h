#pragma once

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"

namespace quillo {

// The service of the lucky wheel. At start-up it is a launch module that loads its table and always
// reports; the feature itself builds on that table.
class LuckyWheelManager final : public TableLaunchModule<TbLuckyWheel> {
public:
    // The process-wide one, loading its table through the asset system.
    static LuckyWheelManager& Instance();

    explicit LuckyWheelManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    LuckyWheelManager(const LuckyWheelManager&) = delete;
    LuckyWheelManager& operator=(const LuckyWheelManager&) = delete;
};

}  // namespace quillo
