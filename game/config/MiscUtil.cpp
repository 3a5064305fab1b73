#include "game/config/MiscUtil.h"

#include <vector>

namespace quillo {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Alternating parts: non-digit runs at even positions (possibly empty), digit runs at odd ones,
// so a text with n digit runs has 2n + 1 parts.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t i = start;
        while (i < text.size() && !IsDigit(text[i])) ++i;
        parts.push_back(text.substr(start, i - start));
        if (i == text.size()) break;
        std::size_t j = i;
        while (j < text.size() && IsDigit(text[j])) ++j;
        parts.push_back(text.substr(i, j - i));
        start = j;
    }
    return parts;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Digit runs of any length: without leading zeros, the longer is the larger, and equal lengths
// compare digit by digit.
int CompareNumbers(std::string_view a, std::string_view b) {
    const auto strip = [](std::string_view s) {
        const std::size_t first = s.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : s.substr(first);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

}  // namespace

int MiscUtil::NaturalCompare(std::string_view a, std::string_view b) {
    const std::vector<std::string_view> left = Split(a);
    const std::vector<std::string_view> right = Split(b);
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        const int order =
            i % 2 == 0 ? Sign(left[i].compare(right[i])) : CompareNumbers(left[i], right[i]);
        if (order != 0) return order;
    }
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

bool MiscUtil::Is64BitProcess() {
    return sizeof(void*) == 8;
}

bool MiscUtil::SupportsAstc() {
    return false;
}

}  // namespace quillo
