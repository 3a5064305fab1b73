#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Date-times as the save files, preferences and tables store them: a signed 64-bit value whose top
// two bits give the kind (bit 62 UTC, bit 63 local) and whose other 62 bits count 100-ns ticks
// since 0001-01-01 00:00. A local time is stored as its UTC instant, so it reads back right after
// the device changes time zone or daylight saving. 0 means never set.
//
// Header-only and free of the rest of the engine, so that the tools can read these values too;
// the offset source is handed in, which lets tests run it in any time zone.
namespace engine {

// 100-nanosecond ticks, the unit of stored date-times.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::sys_time<Ticks>;
using LocalTime = std::chrono::local_time<Ticks>;

// Offset of the device's wall clock from UTC in force at a UTC instant.
using UtcOffsetAt = std::function<std::chrono::seconds(UtcTime)>;

namespace PackedTime {

inline constexpr std::int64_t kNever = 0;

namespace detail {
inline constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
inline constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kTicksMask = kUtcBit - 1;
inline constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
inline constexpr std::int64_t kTicksPerDay = 864'000'000'000;
// Ticks from 0001-01-01 to the clocks' 1970-01-01 epoch.
inline constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;

inline std::int64_t PackUtcTicks(std::int64_t utcTicks) {
    // A UTC instant before year 1 (local midnight of 0001-01-01 east of Greenwich) wraps into
    // the top of the 62-bit range; Unpack undoes it. Unsigned so that garbage cannot overflow.
    std::uint64_t bits = static_cast<std::uint64_t>(utcTicks);
    if (utcTicks < 0) bits += static_cast<std::uint64_t>(kTicksCeiling);
    return static_cast<std::int64_t>((bits & kTicksMask) | kLocalBit);
}
}  // namespace detail

// The instant as a local time (the only kind the game writes).
inline std::int64_t Pack(UtcTime instant) {
    return detail::PackUtcTicks(instant.time_since_epoch().count() + detail::kEpochTicks);
}

// A wall-clock time of the device's zone. A wall-clock time that a daylight-saving change skips
// or repeats resolves to an instant after the change.
inline std::int64_t Pack(LocalTime local, const UtcOffsetAt& offsetAt) {
    const UtcTime asUtc{local.time_since_epoch()};
    const Ticks first = offsetAt(asUtc);
    const Ticks second = offsetAt(asUtc - first);
    return Pack(asUtc - second);
}

// Total: every 64-bit value, also one from a damaged file, reads as some time without failing.
inline LocalTime Unpack(std::int64_t value, const UtcOffsetAt& offsetAt) {
    using namespace detail;
    const auto bits = static_cast<std::uint64_t>(value);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (bits & kLocalBit) {
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        ticks += Ticks(offsetAt(UtcTime{Ticks{ticks - kEpochTicks}})).count();
        if (ticks < 0) ticks += kTicksPerDay;
    } else if (bits & kUtcBit) {
        // Nothing of ours writes UTC values, but one from a table or remote value names an
        // instant, so it is shown on the wall clock like a local one.
        ticks += Ticks(offsetAt(UtcTime{Ticks{ticks - kEpochTicks}})).count();
    }
    return LocalTime{Ticks{ticks - kEpochTicks}};
}

}  // namespace PackedTime
}  // namespace engine
