#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/data/PrizeItem.h"

namespace quillo {

// The wedge under the wheel's pointer.
enum class WedgeField { Field1 = 0, Field2, Field3, Field4, Field5, Field6, Field7, Field8 };

// The service of the lucky wheel: eight wedges a day, spins up to the daily limit and the prize
// each spin leaves to collect. At start-up it is a launch module that loads its table and always
// reports. A spin counts itself and stores its prize in the save of its choice; the collection
// pays under the ledger's key in the save that clears the prize. Main thread only.
class LuckyWheelManager final : public TableLaunchModule<TbLuckyWheel> {
public:
    static constexpr int kWedgeCount = 8;
    static constexpr int kWeightStep = 10;

    // The process-wide one, loading its table through the asset system.
    static LuckyWheelManager& Instance();

    explicit LuckyWheelManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    LuckyWheelManager(const LuckyWheelManager&) = delete;
    LuckyWheelManager& operator=(const LuckyWheelManager&) = delete;

    // Set by the lobby when it queues the dialog and by the dialog when it starts; this run only.
    bool OpenedInThisSession = false;

    int GetSpinsLeft() const;
    bool CanSpin() const;
    bool NeedAutoPopupInThisSession() const;

    // Big, Small, Middle, Big, Small, Middle, Big, Small; a wedge the table has no row for is null.
    std::vector<const LuckyWheelRow*> BuildWheel() const;
    const LuckyWheelRow* GetRowById(std::int32_t id) const;
    // Today's wedges: the stored ones, or a new wheel stored now (also in place of a stored list
    // of the wrong length or with unknown ids).
    std::vector<const LuckyWheelRow*> LoadWheel();

    // The level a spin lands on for r in [0, wS + wM + wB + extra].
    static RewardLevel LevelFor(int small, int middle, int big, int r);
    // Wedge i lies at -45 x i degrees.
    static float WedgeAngle(int wedge) { return -45.0f * static_cast<float>(wedge); }
    // The wedge under a pointer turned to `degrees` about z.
    static int WedgeUnder(float degrees);

    bool HasPendingPrize() const;
    PrizeItem PendingPrize() const;

    // Chooses the wedge of a spin and saves, together, the new extra weight, the spin counted and
    // the won prize. None (nothing changes) while a prize waits, with no spin left or no wedge.
    std::optional<int> Spin(std::span<const LuckyWheelRow* const> wedges);
    // Pays the waiting prize, twice its count when doubled, and clears it in the same save
    // ("wheel:<day>:<spins>"). The paid prize, or none.
    std::optional<PrizeItem> CollectPrize(bool doubled);
};

}  // namespace quillo
