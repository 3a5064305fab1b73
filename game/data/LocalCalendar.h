#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/PackedTime.h"
#include "engine/core/WallClock.h"

namespace quillo {

// The stores' view of the calendar: packed date-times of now and the local date of a stored
// value, all read from the running host's WallClock (the system clock when no host runs), so a
// test can move the day.
class LocalCalendar {
public:
    static const engine::WallClock& Wall();

    // The offset rule of the wall clock, in the form PackedTime reads.
    static engine::UtcOffsetAt OffsetAt();

    // Now, as stored.
    static std::int64_t NowPacked();
    // Now plus a span, as stored.
    static std::int64_t NowPackedPlus(std::chrono::seconds span);
    // The local wall-clock time a stored value names.
    static engine::LocalTime ToLocal(std::int64_t packed);
    static std::chrono::local_days LocalDate(std::int64_t packed);
    static std::chrono::local_days Today();
    // The new-day rule of the daily resets: the stored date lies before today (a later date, from
    // a clock set back, waits until that date has passed).
    static bool IsBeforeToday(std::int64_t packed);
};

}  // namespace quillo
