/*
 * Plans where sprites go on an atlas page; it works on sizes alone and copies no pixels. Sprites
 * are sorted once by height, then the same shelf layout is tried at each power-of-two width up to
 * 8192 and the best page is kept.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace artgen {

namespace {

// 300 gives 512, 256 stays 256, and zero or less gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

namespace {

PackResult PackInto(const std::vector<std::pair<int, int>>& sizes, const std::vector<size_t>& order,
                    int padding, int width) {
    PackResult result;
    result.places.resize(sizes.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        int w = sizes[i].first + 2 * padding, h = sizes[i].second + 2 * padding;
        // The width must hold the widest padded sprite, because a sprite that starts a new shelf
        // is not checked again.
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Stored under the sprite's own index, so sorting does not change the order the caller
        // sees. With padding 2 and width 128, sprites of 60x40, 60x30 and 60x20 land at (2,2),
        // (66,2) and (2,46), and the used height of 68 becomes 128.
        result.places[i] = {x + padding, y + padding};
        x += w;
        shelf = std::max(shelf, h);
    }
    result.width = width;
    result.height = NextPowerOfTwo(y + shelf);
    return result;
}

}  // namespace

PackResult PackAtlas(const std::vector<std::pair<int, int>>& sizes, int padding) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // A stable sort keeps equal heights in the given order, so the same input gives the same page.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    int widest = 1;
    for (auto [w, h] : sizes) widest = std::max(widest, w + 2 * padding);
    // The page with the fewest pixels wins; on a tie the squarer one.
    PackResult best;
    // If even the widest padded sprite needs more than 8192, no width is tried and the result has
    // width 0 and no places.
    for (int width = NextPowerOfTwo(widest); width <= 8192; width *= 2) {
        PackResult candidate = PackInto(sizes, order, padding, width);
        long long area = static_cast<long long>(candidate.width) * candidate.height;
        long long bestArea = static_cast<long long>(best.width) * best.height;
        if (best.width == 0 || area < bestArea ||
            (area == bestArea &&
             std::abs(candidate.width - candidate.height) < std::abs(best.width - best.height))) {
            best = std::move(candidate);
        }
    }
    return best;
}

}  // namespace artgen
