#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace quillo::rummy {

// Where the rules draw their random numbers. The table plugs in the game's process-wide generator;
// tests and benchmarks use a seeded one, so every deal and feed can be replayed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform over min(a, b) .. max(a, b), both ends included.
    virtual int Range(int a, int b) = 0;
};

// Each index in turn swaps with one drawn over the whole list, as the game's generator shuffles;
// n draws for n items, in index order.
template <class T>
void Shuffle(RandomSource& random, std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const int j = random.Range(0, n - 1);
        if (j != i) std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// A reproducible source for tests, benchmarks and tools.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    int Range(int a, int b) override {
        if (a > b) std::swap(a, b);
        if (a == b) return a;
        return std::uniform_int_distribution<int>(a, b)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace quillo::rummy
