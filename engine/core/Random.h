#pragma once

#include <cstdint>

namespace engine {

// The engine's own seedable generator (xorshift128), apart from the game's random source.
class Random {
public:
    explicit Random(std::uint32_t seed = 0x5eed1234u) { SetSeed(seed); }

    void SetSeed(std::uint32_t seed);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included; the bounds may come in either order.
    float Range(float min, float max);
    // Uniform in [min, max), the top excluded; min when max <= min.
    int Range(int min, int max);
    std::uint32_t NextUInt();

private:
    std::uint32_t s_[4];
};

}  // namespace engine
