/*
 * Each reading of the time goes through Wall(), which looks up the running host at every call, so
 * a host that starts or stops changes the clock at once. NowPacked and NowPackedPlus pack UTC
 * instants; ToLocal turns them back with OffsetAt, and the day comparisons build on that.
 */
#include "game/data/LocalCalendar.h"

#include "engine/core/Host.h"

namespace quillo {

const engine::WallClock& LocalCalendar::Wall() {
    static const engine::SystemWallClock system;
    engine::Host* host = engine::Host::Current();
    if (host) return host->Wall();
    return system;
}

engine::UtcOffsetAt LocalCalendar::OffsetAt() {
    const engine::WallClock& wall = Wall();
    // The rule refers to the clock chosen when it was made, so that clock must outlive it.
    return [&wall](engine::UtcTime at) {
        return wall.UtcOffset(std::chrono::floor<std::chrono::microseconds>(at));
    };
}

std::int64_t LocalCalendar::NowPacked() {
    return engine::PackedTime::Pack(engine::UtcTime{Wall().UtcNow().time_since_epoch()});
}

std::int64_t LocalCalendar::NowPackedPlus(std::chrono::seconds span) {
    return engine::PackedTime::Pack(engine::UtcTime{Wall().UtcNow().time_since_epoch()} + span);
}

engine::LocalTime LocalCalendar::ToLocal(std::int64_t packed) {
    return engine::PackedTime::Unpack(packed, OffsetAt());
}

std::chrono::local_days LocalCalendar::LocalDate(std::int64_t packed) {
    return std::chrono::floor<std::chrono::days>(ToLocal(packed));
}

std::chrono::local_days LocalCalendar::Today() {
    return std::chrono::floor<std::chrono::days>(Wall().LocalNow());
}

bool LocalCalendar::IsBeforeToday(std::int64_t packed) {
    return LocalDate(packed) < Today();
}

}  // namespace quillo
