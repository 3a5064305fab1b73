#pragma once

#include <cstdint>

namespace quillo {

// The unit to which level-scaled coin amounts are cut down.
enum class CoinBase : std::int32_t {
    CoinBase1 = 1,
    CoinBase10 = 10,
    CoinBase50 = 50,
    CoinBase100 = 100,
    CoinBase500 = 500,
    CoinBase1000 = 1000,
};

}  // namespace quillo
