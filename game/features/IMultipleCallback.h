#pragma once

#include <cstdint>

namespace quillo {

// What the coin multiplier panel reports to the dialog that hosts it.
class IMultipleCallback {
public:
    virtual ~IMultipleCallback() = default;
    // The player stopped the pointer; extraCoins is what the slot adds to the base coins.
    virtual void OnClaimClick(std::int64_t extraCoins) = 0;
    // No Thanks was pressed or its count-down ran out.
    virtual void OnNoThanksClick() = 0;
};

}  // namespace quillo
