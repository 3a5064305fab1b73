#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillo {

// Number texts of the interface. Digits are always ASCII, whatever the user's locale.
class NumberFormat {
public:
    // Groups of three digits joined by the separator, for 1000 up to below 10^12; other values
    // (negative ones included) as plain digits.
    static std::string FormatGrouped(std::int64_t value, std::string_view separator);
    // Indian grouping with commas (the last three digits, then pairs), for 1000 up to below 10^11.
    static std::string FormatCoins(std::int64_t value);
    // Without abbreviation FormatCoins; with it, from 100,000 on, hundredths cut (not rounded)
    // of lakhs "L", crores "Cr" and billions "B": 123,456 gives 1.23L.
    static std::string FormatShort(std::int64_t value, bool abbreviate);
};

}  // namespace quillo
