#pragma once

#include <cstdint>

#include "engine/storage/Obscured.h"

namespace quillo {

// One goods id with its count: an owned entry of the wallet, and the unit in which rewards,
// purchases and prizes move. The count is never held in memory as itself.
struct AssetItem {
    std::int32_t id = 0;
    engine::ObscuredLong count;
    // Carried along and stored; 0 for every entry the game makes.
    std::int32_t type = 0;
};

}  // namespace quillo
