#pragma once

#include "game/config/TableLaunchModule.h"
#include "game/config/TbMultiple.h"

namespace quillo {

// The service of the coin multiplier. At start-up it is a launch module that loads its table and
// always reports; the feature itself builds on that table.
class MultipleManager final : public TableLaunchModule<TbMultiple> {
public:
    // The process-wide one, loading its table through the asset system.
    static MultipleManager& Instance();

    explicit MultipleManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    MultipleManager(const MultipleManager&) = delete;
    MultipleManager& operator=(const MultipleManager&) = delete;
};

}  // namespace quillo
