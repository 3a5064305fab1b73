#pragma once

#include "game/config/TableLaunchModule.h"
#include "game/config/TbFreeCoin.h"

namespace quillo {

// The service of free coins. At start-up it is a launch module that loads its table and always
// reports; the feature itself builds on that table.
class FreeCoinManager final : public TableLaunchModule<TbFreeCoin> {
public:
    // The process-wide one, loading its table through the asset system.
    static FreeCoinManager& Instance();

    explicit FreeCoinManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    FreeCoinManager(const FreeCoinManager&) = delete;
    FreeCoinManager& operator=(const FreeCoinManager&) = delete;
};

}  // namespace quillo
