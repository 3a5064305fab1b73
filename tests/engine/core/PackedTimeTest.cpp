#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/PackedTime.h"

namespace {

using namespace std::chrono;
using engine::LocalTime;
using engine::Ticks;
using engine::UtcTime;
namespace PackedTime = engine::PackedTime;

// The offset of the process's time zone (TZ) at an instant, as the device clock would give it.
seconds ZoneOffset(engine::UtcTime instant) {
    const std::time_t t = floor<seconds>(instant).time_since_epoch().count();
    std::tm parts{};
    localtime_r(&t, &parts);
    return seconds{parts.tm_gmtoff};
}

engine::LocalTime Local(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
    return engine::LocalTime{local_days{year{y} / m / d}} + hours{h} + minutes{min};
}

// Runs the test body in a POSIX time zone and restores the previous one.
class InZone : public ::testing::Test {
protected:
    void Use(const char* tz) {
        if (!saved_) {
            const char* old = std::getenv("TZ");
            saved_ = old ? std::optional<std::string>(old) : std::optional<std::string>("");
            hadTz_ = old != nullptr;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    void TearDown() override {
        if (!saved_) return;
        if (hadTz_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
    bool hadTz_ = false;
};

constexpr auto kMidnightAtUtc = static_cast<std::int64_t>(0x88DC0A5C9900C000);
constexpr auto kMidnightAtPlus0530 = static_cast<std::int64_t>(0x88DC0A2E7F488400);

TEST_F(InZone, LocalMidnightPacksToTheWorkedValuesAndReadsBack) {
    struct Case {
        const char* tz;
        std::int64_t packed;
    };
    for (const Case& c : {Case{"UTC0", kMidnightAtUtc}, Case{"IST-5:30", kMidnightAtPlus0530}}) {
        SCOPED_TRACE(c.tz);
        Use(c.tz);
        EXPECT_EQ(engine::PackedTime::Pack(Local(2024, 1, 1), ZoneOffset), c.packed);
        EXPECT_EQ(engine::PackedTime::Unpack(c.packed, ZoneOffset), Local(2024, 1, 1));
    }
}

TEST_F(InZone, AValueReadInAnotherZoneShowsThatZonesWallClock) {
    Use("UTC0");
    EXPECT_EQ(engine::PackedTime::Unpack(kMidnightAtPlus0530, ZoneOffset),
              Local(2023, 12, 31, 18, 30));
    Use("IST-5:30");
    EXPECT_EQ(engine::PackedTime::Unpack(kMidnightAtUtc, ZoneOffset), Local(2024, 1, 1, 5, 30));
}

TEST_F(InZone, UnpackUsesTheOffsetInForceAtTheStoredInstant) {
    Use("CET-1CEST,M3.5.0,M10.5.0/3");
    const engine::UtcTime winterNoonUtc = sys_days{year{2024} / 1 / 15} + hours{12};
    const engine::UtcTime summerNoonUtc = sys_days{year{2024} / 7 / 15} + hours{12};
    EXPECT_EQ(engine::PackedTime::Unpack(engine::PackedTime::Pack(winterNoonUtc), ZoneOffset),
              Local(2024, 1, 15, 13));
    EXPECT_EQ(engine::PackedTime::Unpack(engine::PackedTime::Pack(summerNoonUtc), ZoneOffset),
              Local(2024, 7, 15, 14));
    // Packing wall-clock times resolves them with the offset of their own day, not today's.
    EXPECT_EQ(engine::PackedTime::Pack(Local(2024, 7, 15, 14), ZoneOffset),
              engine::PackedTime::Pack(summerNoonUtc));
    EXPECT_EQ(engine::PackedTime::Pack(Local(2024, 1, 15, 13), ZoneOffset),
              engine::PackedTime::Pack(winterNoonUtc));
    // 02:30 does not exist on the spring change; it lands after the change, and reads back as
    // 03:30.
    EXPECT_EQ(engine::PackedTime::Unpack(
                  engine::PackedTime::Pack(Local(2024, 3, 31, 2, 30), ZoneOffset), ZoneOffset),
              Local(2024, 3, 31, 3, 30));
}

TEST(PackedTime, KindsAndTheEdgesOfTheRange) {
    const engine::UtcOffsetAt plus0530 = [](engine::UtcTime) { return hours{5} + minutes{30}; };
    const engine::UtcOffsetAt utc = [](engine::UtcTime) { return seconds{0}; };
    const engine::LocalTime yearOne = Local(1, 1, 1);
    const std::int64_t midnightTicks = 638'396'640'000'000'000;  // 2024-01-01 since 0001-01-01
    const std::int64_t utcKind = std::int64_t{1} << 62;
    const std::int64_t bothKinds = static_cast<std::int64_t>(0xC000000000000000);

    EXPECT_EQ(engine::PackedTime::Unpack(engine::PackedTime::kNever, plus0530), yearOne);
    // Without kind bits the tick count is the wall-clock time as it stands.
    EXPECT_EQ(engine::PackedTime::Unpack(midnightTicks, plus0530), Local(2024, 1, 1));
    // A UTC value is an instant and is shown on the local clock.
    EXPECT_EQ(engine::PackedTime::Unpack(utcKind | midnightTicks, plus0530),
              Local(2024, 1, 1, 5, 30));
    // Both kind bits read as a local value.
    EXPECT_EQ(engine::PackedTime::Unpack(bothKinds | midnightTicks, plus0530),
              Local(2024, 1, 1, 5, 30));

    // Early on 0001-01-01 east of Greenwich the UTC instant lies before year 1: it wraps into the
    // top of the tick range and unwraps on reading.
    const std::int64_t early = engine::PackedTime::Pack(yearOne + hours{2}, plus0530);
    const std::int64_t wrapped =
        (std::int64_t{1} << 62) - duration_cast<engine::Ticks>(hours{3} + minutes{30}).count();
    EXPECT_EQ(early, static_cast<std::int64_t>(0x8000000000000000) | wrapped);
    EXPECT_EQ(engine::PackedTime::Unpack(early, plus0530), yearOne + hours{2});
    // Read at UTC the instant is still before year 1, and the wall clock is moved on by a day.
    EXPECT_EQ(engine::PackedTime::Unpack(early, utc), yearOne + hours{20} + minutes{30});

    // The extremes of a damaged file read as times without overflowing.
    EXPECT_EQ(engine::PackedTime::Unpack(std::numeric_limits<std::int64_t>::min(), plus0530),
              yearOne + hours{5} + minutes{30});
    EXPECT_EQ(engine::PackedTime::Unpack(-1, utc), yearOne + hours{24} - engine::Ticks{1});
}

}  // namespace
