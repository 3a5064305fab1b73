#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace quillo {

// The one random source of the game's own logic: a xoshiro512** generator, created on first use
// and seeded from the local clock. Main thread only; code elsewhere posts before it draws.
class RandomUtil {
public:
    // Uniform over both ends, the arguments in either order. Equal ends draw nothing.
    static int Range(int a, int b);
    // Range(0, max): Range(100) can give 100.
    static int Range(int max) { return Range(0, max); }
    // The lower bound when the bounds are nearly equal, else uniform between them.
    static float Range(float a, float b);
    // a + a draw below (b - a + 1) x 100000 divided by 100000: distributed like Range(a, b).
    static int RangeFine(int a, int b);

    // Swaps each position in turn with one drawn over the whole list (n draws for n items):
    // the game's own procedure, which is not the Fisher-Yates shuffle.
    template <class List>
    static void Shuffle(List& list) {
        for (std::size_t i = 0; i < std::size(list); ++i) {
            const auto j =
                static_cast<std::size_t>(Range(0, static_cast<int>(std::size(list)) - 1));
            if (i != j) std::swap(list[i], list[j]);
        }
    }
    // `count` times, swaps the first item with one drawn from positions 1 to n - 1. Lists of
    // fewer than two items are left alone.
    template <class List>
    static void Shuffle(List& list, int count) {
        const auto n = static_cast<int>(std::size(list));
        if (n < 2) return;
        for (int k = 0; k < count; ++k)
            std::swap(list[0], list[static_cast<std::size_t>(Range(1, n - 1))]);
    }

    // Restarts the sequence from a fixed seed (the command line's --seed, tests), in place of
    // the clock: the state becomes the seed followed by seven zero words.
    static void SetSeed(std::uint64_t seed);
    // A draw uniform in [0, bound); bound must be positive.
    static std::uint64_t NextBounded(std::uint64_t bound);
};

}  // namespace quillo
