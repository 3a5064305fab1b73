#pragma once

#include <cstdint>
#include <optional>

namespace quillo {

// How a level game's entry is paid: the price, or (after an earned rewarded video) whatever the
// wallet holds.
enum class LevelStartEntry { Price, WholeBalance };

// Takes a level game's entry out of the wallet and adds it to the coin pool, both or neither.
// Returns the coins taken, or nothing when the wallet holds less than the price (nothing is
// taken then). The one place the level start moves coins.
std::optional<std::int64_t> PayLevelStartEntry(std::int64_t price, LevelStartEntry entry);

}  // namespace quillo
