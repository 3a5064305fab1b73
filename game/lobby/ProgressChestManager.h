#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "game/config/TbTables.h"

namespace quillo {

// The progress chest: a chest fills one step per level passed after it started and opens after
// kSteps levels with the prize it drew by weight when it started. Holds the prize table and
// starts chests in the user cache's record. Main thread only.
class ProgressChestManager {
public:
    static constexpr int kSteps = 3;

    static ProgressChestManager& Instance();

    // Loads the prize table (a missing asset keeps the one loaded before) and starts a chest when
    // none runs or the stored one is damaged. False when no chest could be started.
    bool Initialize();
    // The prize table from the asset's bytes (nothing: the asset is missing); a table that does
    // not read keeps the one loaded before.
    void LoadTable(std::optional<std::span<const std::uint8_t>> bytes);
    // Starts a chest at the levels passed now, with a new prize, in the record only (unsaved).
    // False (logged) when the table has no row of positive weight.
    bool StartChestUnsaved();
    // The weighted draw with the game's random generator; null when no row has a positive weight.
    const ProgressChestRow* PickPrizeRow() const;
    // The row chosen by draw `r` in 0 .. total weight - 1; rows of weight <= 0 are never chosen.
    static const ProgressChestRow* PickPrizeRow(std::span<const ProgressChestRow> rows, int r);
    static long long TotalWeight(std::span<const ProgressChestRow> rows);

    // Whether the stored chest can be shown and opened as it is.
    static bool IsRecordSound(int totalProgress, int doneProgress, int prizeId);
    // The key under which the chest started at `startLevel` pays its prize.
    static std::string PrizeKey(int startLevel);

    const std::shared_ptr<const TbProgressChest>& Table() const { return table_; }

private:
    ProgressChestManager() = default;

    std::shared_ptr<const TbProgressChest> table_;
};

}  // namespace quillo
