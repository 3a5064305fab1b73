#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artgen {

namespace {

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

PackResult PackAtlas(const std::vector<std::pair<int, int>>& sizes, int padding) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    long long area = 0;
    int widest = 1;
    for (auto [w, h] : sizes) {
        area += static_cast<long long>(w + 2 * padding) * (h + 2 * padding);
        widest = std::max(widest, w + 2 * padding);
    }
    int width = NextPowerOfTwo(
        std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))))));
    PackResult result;
    result.places.resize(sizes.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        int w = sizes[i].first + 2 * padding, h = sizes[i].second + 2 * padding;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        result.places[i] = {x + padding, y + padding};
        x += w;
        shelf = std::max(shelf, h);
    }
    result.width = width;
    result.height = NextPowerOfTwo(y + shelf);
    return result;
}

}  // namespace artgen
