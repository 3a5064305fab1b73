#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The freeze watchdog: watches the main thread for frames that stop coming. Times are in
// milliseconds. All operations are called on the main thread.
class WatchDog {
public:
    virtual ~WatchDog() = default;

    // Sets the freeze timeout and how often the heartbeat is checked.
    virtual void Create(int timeoutMs, int checkIntervalMs) = 0;
    // Starts watching; the time of the call counts as the first heartbeat.
    virtual void Start() = 0;
    // The description of a detected freeze; empty while there is nothing to report.
    virtual std::string GetReport() = 0;
    // Marks the current report as handled.
    virtual void ReportSent() = 0;
    // Bumped by the frame loop every frame.
    virtual void Heartbeat() = 0;
    // Test trigger: freezes the calling (main) thread for longer than the timeout.
    virtual void GenerateANROnMainThreadTEST() = 0;
};

// What the watchdog remembers between checks.
struct FreezeWatchState {
    std::chrono::milliseconds timeout{5000};
    // The heartbeat whose freeze was already reported: one report per freeze.
    std::optional<std::chrono::milliseconds> reportedHeartbeat;
};

struct FreezeVerdict {
    bool freezeDetected = false;
    std::chrono::milliseconds frozenFor{0};
    FreezeWatchState next;
};

// One check: a freeze is a heartbeat at least the timeout old that has not been reported yet. A
// heartbeat newer than now (it moved while the check ran) is no freeze.
FreezeVerdict DetectFreeze(std::chrono::milliseconds now, std::chrono::milliseconds lastHeartbeat,
                           const FreezeWatchState& state);

}  // namespace platform
