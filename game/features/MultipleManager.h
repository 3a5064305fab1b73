#pragma once

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"

namespace quillo {

// The service of the coin multiplier: at start-up a launch module that loads its table and always
// reports; afterwards it says whether today's offer is open and draws the slot row.
class MultipleManager final : public TableLaunchModule<TbMultiple> {
public:
    // The process-wide one, loading its table through the asset system.
    static MultipleManager& Instance();

    explicit MultipleManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    MultipleManager(const MultipleManager&) = delete;
    MultipleManager& operator=(const MultipleManager&) = delete;

    // Unlocked by games played, and fewer multipliers claimed today than the daily frequency.
    bool IsAvailable() const;
    static bool IsAvailable(bool unlocked, int usedToday, int dailyFrequency);

    // A row at a uniform random index, or null (logged) while no table with rows is loaded.
    const MultipleRow* RandomMultipleRow() const;
};

}  // namespace quillo
