/*
 * Writes local times as fixed-width text and reads that form back, without any time zone. Years 0
 * to 9999 survive the round trip.
 */
#include "platform/Notifications.h"

#include <charconv>
#include <cstdio>

namespace platform {

std::string LocalTimeText(std::chrono::local_seconds time) {
    using namespace std::chrono;
    // Rounds down, not towards zero, so the time within the day is never negative: one second
    // before the epoch is 23:59:59 on 1969-12-31.
    auto day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss clock{time - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long>(clock.hours().count()),
                  static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

std::optional<std::chrono::local_seconds> ParseLocalTimeText(std::string_view text) {
    using namespace std::chrono;
    // Exactly YYYY-MM-DDTHH:MM:SS.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        auto [stop, ec] = std::from_chars(first, first + length, value);
        // from_chars stops at the first non-digit, so "1x" would pass as 1 without the end check.
        // It also accepts a minus sign, hence the test for negative values.
        if (ec != std::errc() || stop != first + length || value < 0) return std::nullopt;
        return value;
    };
    auto y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    auto h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                        day{static_cast<unsigned>(*d)}};
    // Must come before the conversion, which would roll a day past the month's end into the next
    // month. 2024-02-29 passes, 2023-02-29 does not, and neither does a leap second of 60.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return local_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
}

}  // namespace platform
