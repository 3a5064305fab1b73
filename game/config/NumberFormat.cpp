/*
 * Builds display texts for whole numbers by cutting them apart with integer division and
 * remainder. The formatters choose a layout by magnitude, and values below the first threshold,
 * negative ones included, come out as plain digits.
 */
#include "game/config/NumberFormat.h"

#include <array>
#include <charconv>

#include <spdlog/fmt/fmt.h>

namespace quillo {
namespace {

// The shortest text that reads back as the same double, with a point as decimal mark.
std::string Shortest(double value) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room and its error code need not be read.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string NumberFormat::FormatGrouped(std::int64_t v, std::string_view s) {
    constexpr std::int64_t k3 = 1000, k6 = 1000000, k9 = 1000000000, k12 = 1000000000000;
    if (v < k3 || v >= k12) return fmt::format("{}", v);
    // Groups after the first are padded with zeros: 1005 gives 1 and 005, not 1 and 5.
    if (v < k6) return fmt::format("{}{}{:03}", v / k3, s, v % k3);
    if (v < k9) return fmt::format("{}{}{:03}{}{:03}", v / k6, s, v / k3 % k3, s, v % k3);
    return fmt::format("{}{}{:03}{}{:03}{}{:03}", v / k9, s, v / k6 % k3, s, v / k3 % k3, s,
                       v % k3);
}

std::string NumberFormat::FormatCoins(std::int64_t v) {
    constexpr std::int64_t k3 = 1000, k5 = 100000, k7 = 10000000, k9 = 1000000000,
                           k11 = 100000000000;
    if (v < k3 || v >= k11) return fmt::format("{}", v);
    if (v < k5) return fmt::format("{},{:03}", v / k3, v % k3);
    // 1234567 gives 12, then 1234 % 100 = 34, then 567: "12,34,567".
    if (v < k7) return fmt::format("{},{:02},{:03}", v / k5, v / k3 % 100, v % k3);
    if (v < k9)
        return fmt::format("{},{:02},{:02},{:03}", v / k7, v / k5 % 100, v / k3 % 100, v % k3);
    return fmt::format("{},{:02},{:02},{:02},{:03}", v / k9, v / k7 % 100, v / k5 % 100,
                       v / k3 % 100, v % k3);
}

std::string NumberFormat::FormatShort(std::int64_t v, bool abbreviate) {
    if (!abbreviate) return FormatCoins(v);
    if (v <= 99999) return fmt::format("{}", v);
    // The integer division does the cutting before any floating point is involved: 123456 / 1000 =
    // 123, then 1.23. Trailing zeros vanish, so 150000 reads "1.5L".
    if (v <= 9999999) return Shortest(static_cast<double>(v / 1000) / 100) + "L";
    if (v <= 999999999) return Shortest(static_cast<double>(v / 100000) / 100) + "Cr";
    return Shortest(static_cast<double>(v / 10000000) / 100) + "B";
}

}  // namespace quillo
