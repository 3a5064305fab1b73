/*
 * Draws random integers and floats from one generator shared by the whole process. Integer draws
 * go through NextBounded, while the float draw takes raw bits directly. Because the state is
 * shared, each draw shifts the results of later ones, so a seeded run repeats only if the same
 * draws happen in the same order.
 */
#include "game/config/RandomUtil.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Host.h"
#include "engine/core/WallClock.h"

namespace quillo {
namespace {

// 100-nanosecond ticks from 0001-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochTicks = 621355968000000000ull;
// An all-zero state would give zeros for ever; a zero seed starts from this word instead.
constexpr std::uint64_t kZeroSeedWord = 0x9e3779b97f4a7c15ull;

class Xoshiro512StarStar {
public:
    explicit Xoshiro512StarStar(std::uint64_t first) { Seed(first); }

    // Overwrites all eight words, so nothing of the earlier sequence survives a new seed.
    void Seed(std::uint64_t first) {
        s_.fill(0);
        s_[0] = first == 0 ? kZeroSeedWord : first;
    }

    std::uint64_t Next() {
        // The result and t must be taken before s_[1] changes below. The steps that follow read
        // words already updated by earlier ones, so reordering them gives a different sequence.
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 11;
        s_[2] ^= s_[0];
        s_[5] ^= s_[1];
        s_[1] ^= s_[2];
        s_[7] ^= s_[3];
        s_[3] ^= s_[4];
        s_[4] ^= s_[5];
        s_[0] ^= s_[6];
        s_[6] ^= s_[7];
        s_[6] ^= t;
        s_[7] = Rotl(s_[7], 21);
        return result;
    }

private:
    // k must lie between 1 and 63, since a shift by 64 is undefined.
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 8> s_{};
};

std::uint64_t LocalTicksNow() {
    engine::Host* host = engine::Host::Current();
    const auto local = host ? host->Wall().LocalNow() : engine::SystemWallClock().LocalNow();
    const auto micros = local.time_since_epoch().count();
    // One microsecond is ten ticks.
    return kUnixEpochTicks + static_cast<std::uint64_t>(micros) * 10;
}

Xoshiro512StarStar& Generator() {
    static Xoshiro512StarStar generator(LocalTicksNow());
    return generator;
}

}  // namespace

std::uint64_t RandomUtil::NextBounded(std::uint64_t bound) {
    // Lemire's multiply-and-reject: unbiased, and rarely needs a division.
    auto& generator = Generator();
    unsigned __int128 product = static_cast<unsigned __int128>(generator.Next()) * bound;
    auto low = static_cast<std::uint64_t>(product);
    // The threshold is always below bound, so a low half of at least bound is accepted without the
    // division.
    if (low < bound) {
        // This is 2^64 mod bound, computed in wrapping arithmetic. For bound 6 it is 4, so low
        // halves 0 to 3 are drawn again, which leaves each result equally many accepted draws.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(generator.Next()) * bound;
            low = static_cast<std::uint64_t>(product);
        }
    }
    // The product is below 2^64 times bound, so its high half is below bound.
    return static_cast<std::uint64_t>(product >> 64);
}

int RandomUtil::Range(int a, int b) {
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (lo == hi) return lo;
    // In 64 bits: the span of two ints overflows 32.
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
    const auto r = static_cast<std::int64_t>(NextBounded(static_cast<std::uint64_t>(span) + 1));
    return static_cast<int>(lo + r);
}

float RandomUtil::Range(float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float magnitude = std::max(std::fabs(a), std::fabs(b));
    const float nearly =
        std::max(0.000001f * magnitude, 8 * std::numeric_limits<float>::denorm_min());
    // Returns without a draw, leaving the sequence where it was.
    if (hi - lo < nearly) return lo;
    // 53 random bits make a double uniform in [0, 1).
    const double unit = static_cast<double>(Generator().Next() >> 11) * 0x1.0p-53;
    // Rounding to float can land on hi itself, even though unit stays below 1.
    return static_cast<float>(lo + unit * (static_cast<double>(hi) - lo));
}

int RandomUtil::RangeFine(int a, int b) {
    // Reversed bounds would make the draw's bound zero or negative; they are ordered instead.
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    // The widest span, 2^32 values, times 100000 still fits in 64 bits.
    const auto bound = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1) * 100000;
    // Each result owns exactly 100000 draws. For 1 to 6 the bound is 600000, and a draw of 250000
    // gives 1 + 2 = 3. Unlike Range, equal ends still use up a draw.
    return static_cast<int>(lo + static_cast<std::int64_t>(NextBounded(bound) / 100000));
}

void RandomUtil::SetSeed(std::uint64_t seed) {
    Generator().Seed(seed);
}

}  // namespace quillo
