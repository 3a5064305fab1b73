#pragma once

#include <cstdint>

namespace quillo {

// The argument of the lose dialog: the coins the round cost, shown with a minus sign.
struct DlgGameLoseArgs {
    std::int64_t coinsLost = 0;
};

}  // namespace quillo
