#pragma once

#include <cstdint>

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/data/GoodsLedger.h"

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

    // Pays the extra coins a video earned on a won game ("game:<id>:multiple") and counts the
    // multiplier as used today, together: once per game whatever moment the app is killed at.
    GrantResult ClaimExtraCoins(std::int64_t gameId, std::int64_t extraCoins);

    // A row at a uniform random index, or null (logged) while no table with rows is loaded.
    const MultipleRow* RandomMultipleRow() const;
};

}  // namespace quillo
