#include "engine/core/WallClock.h"

#include <ctime>

namespace engine {

WallClock::SysTime SystemWallClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

std::chrono::seconds SystemWallClock::UtcOffset(SysTime at) const {
    // Straight to seconds: the system clock's nanoseconds reach only the years 1678 to 2262,
    // and stored dates go back to year 1.
    std::time_t t = std::chrono::floor<std::chrono::seconds>(at).time_since_epoch().count();
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace engine
