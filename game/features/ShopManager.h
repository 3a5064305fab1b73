#pragma once

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"

namespace quillo {

// The service of the shop. At start-up it is a launch module that loads its table and always
// reports; the feature itself builds on that table.
class ShopManager final : public TableLaunchModule<TbShop> {
public:
    // The process-wide one, loading its table through the asset system.
    static ShopManager& Instance();

    explicit ShopManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;
};

}  // namespace quillo
