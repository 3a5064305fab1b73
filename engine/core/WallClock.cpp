#include "engine/core/WallClock.h"

#include <ctime>

namespace engine {

WallClock::SysTime SystemWallClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

std::chrono::seconds SystemWallClock::UtcOffset(SysTime at) const {
    std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(at));
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace engine
