#pragma once

#include <cstddef>
#include <vector>

namespace quillo {

// The pack-opening dialog's card places (1 to 6, two rows of three) for a number of results, in
// the order the results fill them. More than six results show the first six; none uses none.
inline std::vector<int> ChooseCardPlaces(std::size_t results) {
    switch (results) {
        case 0:
            return {};
        case 1:
            return {1};
        case 2:
            return {1, 2};
        case 3:
            return {1, 2, 3};
        case 4:
            return {1, 2, 4, 5};
        case 5:
            return {1, 2, 4, 5, 6};
        default:
            return {1, 2, 3, 4, 5, 6};
    }
}

// The second row shows only when a place of it is used.
inline bool UsesSecondRow(std::size_t results) {
    return results > 3;
}

}  // namespace quillo
