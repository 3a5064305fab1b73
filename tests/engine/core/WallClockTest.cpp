#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"

namespace engine::test {
namespace {

using namespace std::chrono;

// Runs the test body in one time zone and restores the machine's afterwards.
class WallClockZone : public ::testing::Test {
protected:
    void SetZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~WallClockZone() override {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Stored dates reach from year 1 to year 9999 and a damaged one anywhere in 64 bits; the zone's
// offset must come out for all of them, not only for the years the system clock can count.
TEST_F(WallClockZone, TheOffsetHoldsForEveryStorableDate) {
    SetZone("<+03>-3");
    const SystemWallClock clock;
    const WallClock::SysTime year1{microseconds{-62'135'596'800'000'000}};
    const WallClock::SysTime year9999{microseconds{253'402'300'799'000'000}};
    for (const WallClock::SysTime at : {year1, WallClock::SysTime{}, year9999}) {
        EXPECT_EQ(clock.UtcOffset(at), hours{3}) << at.time_since_epoch().count();
    }
    for (const WallClock::SysTime at : {WallClock::SysTime::min(), WallClock::SysTime::max()}) {
        const seconds offset = clock.UtcOffset(at);
        EXPECT_LE(abs(offset), hours{18}) << at.time_since_epoch().count();
    }
}

}  // namespace
}  // namespace engine::test
