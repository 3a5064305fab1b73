/*
 * Pins down the shared random generator: its exact output for a seed, the inclusive integer
 * ranges, the shuffle and the float range. The generator is one static state, so each test sets a
 * seed first and results depend on the number and order of draws before them. Several tests use
 * this to detect an extra or missing draw, by seeding twice and comparing what follows.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/config/RandomUtil.h"

namespace quillo {
namespace {

std::vector<int> Draws(int count, int lo, int hi) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(RandomUtil::Range(lo, hi));
    return out;
}

TEST(RandomUtilTest, SeedWordsBecomeTheStateUnmixed) {
    // The published xoshiro512** from the state {seed, 0, ..., 0}: its first output is 0. A
    // bound of 2^63 returns the output without its lowest bit and never rejects.
    RandomUtil::SetSeed(0x123456789abcdefull);
    // The generator scrambles its second state word, which is still 0 at first, hence the leading
    // 0. A seed mixed before use would change these numbers.
    const std::uint64_t expected[] = {0x0ull, 0x4cccccccccccc0c9ull, 0x4cccccccccccc0c9ull,
                                      0x0ull, 0x6666666666060124ull, 0x1f5321fb64fec1edull,
                                      0x0ull, 0x19f2d934e99993c2ull};
    for (std::uint64_t want : expected) EXPECT_EQ(RandomUtil::NextBounded(1ull << 63), want);
}

TEST(RandomUtilTest, ASeededSequenceIsReproducible) {
    RandomUtil::SetSeed(42);
    const auto first = Draws(50, 0, 1000);
    RandomUtil::SetSeed(42);
    EXPECT_EQ(Draws(50, 0, 1000), first);
    RandomUtil::SetSeed(43);
    EXPECT_NE(Draws(50, 0, 1000), first);

    // A zero seed must not leave the generator stuck on zeros.
    RandomUtil::SetSeed(0);
    // An all-zero state maps to itself in this family of generators, so seed 0 needs a state of
    // its own.
    const auto zeroSeeded = Draws(50, 0, 1000);
    EXPECT_NE(zeroSeeded, std::vector<int>(50, 0));
}

TEST(RandomUtilTest, RangesInEitherOrderIncludeBothEnds) {
    struct Case {
        int a, b, lo, hi;
    };
    const Case cases[] = {{2, 9, 2, 9}, {9, 2, 2, 9}, {0, -1, -1, 0}, {-3, 0, -3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        RandomUtil::SetSeed(7);
        std::map<int, int> seen;
        for (int v : Draws(8000, c.a, c.b)) ++seen[v];
        EXPECT_EQ(seen.begin()->first, c.lo);
        EXPECT_EQ(seen.rbegin()->first, c.hi);
        // Even spread with a fifth of tolerance: the range 2 to 9 has 8 values, so each should
        // come up 1000 times, give or take 200.
        const int values = c.hi - c.lo + 1;
        EXPECT_EQ(static_cast<int>(seen.size()), values);
        for (const auto& [value, count] : seen)
            EXPECT_NEAR(count, 8000 / values, 8000 / values / 5);
    }
    // Either order gives the same draws from the same state.
    RandomUtil::SetSeed(11);
    const auto forward = Draws(40, 2, 9);
    RandomUtil::SetSeed(11);
    EXPECT_EQ(Draws(40, 9, 2), forward);
}

TEST(RandomUtilTest, SingleBoundIncludesZeroAndTheBound) {
    RandomUtil::SetSeed(3);
    bool hundred = false;
    // 100 has one chance in 101 per draw, so 5000 draws all but surely reach an included bound.
    for (int i = 0; i < 5000; ++i) hundred |= RandomUtil::Range(100) == 100;
    EXPECT_TRUE(hundred);
    for (int i = 0; i < 5000; ++i) EXPECT_LE(RandomUtil::Range(99), 99);
    for (int i = 0; i < 200; ++i) {
        const int v = RandomUtil::Range(-3);
        EXPECT_TRUE(v >= -3 && v <= 0) << v;
    }
}

TEST(RandomUtilTest, TheWidestRangeDoesNotOverflow) {
    RandomUtil::SetSeed(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values, a count that fits neither an int nor an unsigned 32-bit
        // number.
        const int v = RandomUtil::Range(INT_MAX, INT_MIN);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomUtilTest, EqualEndsAndShortListsDrawNothing) {
    RandomUtil::SetSeed(99);
    // The reference sequence: if one of the calls below used up a draw, the later sequence would
    // be shifted and differ.
    const auto untouched = Draws(10, 0, 1 << 20);

    RandomUtil::SetSeed(99);
    EXPECT_EQ(RandomUtil::Range(5, 5), 5);
    EXPECT_EQ(RandomUtil::Range(0), 0);
    std::vector<int> empty, one{7};
    RandomUtil::Shuffle(empty);
    RandomUtil::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(Draws(10, 0, 1 << 20), untouched);
}

TEST(RandomUtilTest, ShuffleDrawsOncePerItemOverTheWholeList) {
    // Replaying the draws by hand gives the same order.
    RandomUtil::SetSeed(21);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    RandomUtil::Shuffle(list);
    RandomUtil::SetSeed(21);
    std::vector<int> replay{0, 1, 2, 3, 4, 5, 6, 7};
    // Each position swaps with one drawn from the whole list, not from the part still unshuffled.
    // Narrowing the range would change the order that a seed gives.
    for (std::size_t i = 0; i < replay.size(); ++i)
        std::swap(replay[i], replay[static_cast<std::size_t>(RandomUtil::Range(0, 7))]);
    EXPECT_EQ(list, replay);

    // Two items come out reversed about half the time.
    int reversed = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> pair{1, 2};
        RandomUtil::Shuffle(pair);
        reversed += pair[0] == 2;
    }
    // The pair ends up reversed when exactly one of its two steps swaps, which is a chance of one
    // half. The standard deviation is about 22, so 150 leaves ample room.
    EXPECT_NEAR(reversed, 1000, 150);
}

TEST(RandomUtilTest, FloatAndFineRanges) {
    RandomUtil::SetSeed(8);
    // The upper end is the very next float after 1, so no value lies between the two ends.
    EXPECT_EQ(RandomUtil::Range(1.0f, 1.0000001f), 1.0f);
    for (int i = 0; i < 500; ++i) {
        const float f = RandomUtil::Range(3.0f, -2.0f);
        EXPECT_TRUE(f >= -2.0f && f <= 3.0f) << f;
        const int fine = RandomUtil::RangeFine(2, 9);
        EXPECT_TRUE(fine >= 2 && fine <= 9) << fine;
        const int reversed = RandomUtil::RangeFine(9, 2);
        EXPECT_TRUE(reversed >= 2 && reversed <= 9) << reversed;
    }
}

}  // namespace
}  // namespace quillo
