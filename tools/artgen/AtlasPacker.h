#pragma once

#include <vector>

namespace artgen {

struct Placement {
    int x = 0;
    int y = 0;
};

struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<Placement> places;  // in the order of the sizes given
};

// Shelf packing into the smallest power-of-two page, tallest sprites first. Each sprite keeps
// `padding` free pixels on every side so that filtering never reads a neighbour.
PackResult PackAtlas(const std::vector<std::pair<int, int>>& sizes, int padding);

}  // namespace artgen
