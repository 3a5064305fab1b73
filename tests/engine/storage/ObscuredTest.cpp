/*
 * Typed tests that run every case for 32-bit and 64-bit signed integers. They check two sides of
 * the wrapper: through its operators it must act like the plain number, while its raw bytes must
 * not contain that number and must change with each write or copy. MemoryShows and RawBytes look
 * at those bytes from outside, so the tests depend on the object's whole state lying inline.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/storage/Obscured.h"

namespace engine {
namespace {

// The object's memory must never hold the plain value, whatever was written last.
template <typename T>
bool MemoryShows(const Obscured<T>& obscured, T value) {
    unsigned char raw[sizeof(obscured)];
    std::memcpy(raw, &obscured, sizeof(obscured));
    // Steps by whole words from offset 0, so an object of two words is compared twice. memcpy into
    // a T keeps the read free of alignment and aliasing trouble.
    for (std::size_t at = 0; at + sizeof(T) <= sizeof(raw); at += sizeof(T)) {
        T word;
        std::memcpy(&word, raw + at, sizeof(T));
        if (word == value) return true;
    }
    return false;
}

template <typename T>
std::string RawBytes(const Obscured<T>& obscured) {
    return std::string(reinterpret_cast<const char*>(&obscured), sizeof(obscured));
}

template <typename T>
class ObscuredTest : public ::testing::Test {};
using Widths = ::testing::Types<std::int32_t, std::int64_t>;
TYPED_TEST_SUITE(ObscuredTest, Widths);

TYPED_TEST(ObscuredTest, RoundTripsWithoutShowingTheValue) {
    using T = TypeParam;
    for (T value : {T{0}, T{1}, T{-1}, T{10000}, std::numeric_limits<T>::min(),
                    std::numeric_limits<T>::max()}) {
        Obscured<T> obscured(value);
        EXPECT_EQ(obscured.Get(), value);
        EXPECT_EQ(static_cast<T>(obscured), value);
        EXPECT_FALSE(MemoryShows(obscured, value)) << value;
        // Storing 5 in between means the second Get can pass only if Set really replaced the
        // value.
        obscured = T{5};
        obscured.Set(value);
        EXPECT_EQ(obscured.Get(), value);
    }
}

TYPED_TEST(ObscuredTest, EveryWriteAndCopyTakesANewKey) {
    using T = TypeParam;
    Obscured<T> coins(T{250});
    const std::string before = RawBytes(coins);
    coins = T{250};
    EXPECT_NE(RawBytes(coins), before) << "rewriting the same value re-keys it";
    EXPECT_EQ(coins.Get(), T{250});

    Obscured<T> copy = coins;
    EXPECT_EQ(copy.Get(), T{250});
    EXPECT_NE(RawBytes(copy), RawBytes(coins));
    copy += T{50};
    EXPECT_EQ(copy.Get(), T{300});
    EXPECT_EQ(coins.Get(), T{250}) << "copies are independent";
}

TYPED_TEST(ObscuredTest, ArithmeticReadsLikeThePlainNumber) {
    using T = TypeParam;
    Obscured<T> count;
    EXPECT_EQ(count.Get(), T{0});
    ++count;
    count++;
    count += T{10};
    count -= T{3};
    // 0 + 1 + 1 + 10 - 3 = 9.
    EXPECT_EQ(count.Get(), T{9});
    // The postfix form hands back the value from before the step, 9, and leaves 8 behind.
    EXPECT_EQ(count--, T{9});
    EXPECT_EQ(count.Get(), T{8});
    EXPECT_TRUE(count > T{7} && count == T{8});

    Obscured<T> top(std::numeric_limits<T>::max());
    ++top;
    EXPECT_EQ(top.Get(), std::numeric_limits<T>::min()) << "wraps instead of overflowing";
}

}  // namespace
}  // namespace engine
