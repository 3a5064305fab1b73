#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Calendar time. Game code asks this, never the system clock, so tests can set the date.
class WallClock {
public:
    using SysTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;
    using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

    virtual ~WallClock() = default;
    virtual SysTime UtcNow() const = 0;
    // Offset of local time from UTC at the given instant (daylight saving included).
    virtual std::chrono::seconds UtcOffset(SysTime at) const = 0;

    LocalTime LocalNow() const { return ToLocal(UtcNow()); }
    LocalTime ToLocal(SysTime at) const { return LocalTime{at.time_since_epoch() + UtcOffset(at)}; }
};

// The operating system's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    SysTime UtcNow() const override;
    std::chrono::seconds UtcOffset(SysTime at) const override;
};

// A clock that stands still until told otherwise; the offset may vary with the instant.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(SysTime now = {}, std::chrono::seconds offset = {})
        : now_(now), offset_([offset](SysTime) { return offset; }) {}

    SysTime UtcNow() const override { return now_; }
    std::chrono::seconds UtcOffset(SysTime at) const override { return offset_(at); }

    void SetNow(SysTime now) { now_ = now; }
    void Advance(std::chrono::microseconds by) { now_ += by; }
    void SetOffset(std::chrono::seconds offset) {
        offset_ = [offset](SysTime) { return offset; };
    }
    void SetOffsetRule(std::function<std::chrono::seconds(SysTime)> rule) {
        offset_ = std::move(rule);
    }

private:
    SysTime now_;
    std::function<std::chrono::seconds(SysTime)> offset_;
};

}  // namespace engine
