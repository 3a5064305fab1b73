/*
 * Judges one check purely from its arguments; the caller must pass verdict.next to the following
 * check to keep one report per freeze.
 */
#include "platform/WatchDog.h"

namespace platform {

FreezeVerdict DetectFreeze(std::chrono::milliseconds now, std::chrono::milliseconds lastHeartbeat,
                           const FreezeWatchState& state) {
    FreezeVerdict verdict{false, std::chrono::milliseconds(0), state};
    if (now < lastHeartbeat) return verdict;
    verdict.frozenFor = now - lastHeartbeat;
    // With a 5000 ms timeout and a beat at 1000, 5999 is no freeze and 6000 is one.
    if (verdict.frozenFor < state.timeout || state.reportedHeartbeat == lastHeartbeat) {
        return verdict;
    }
    verdict.freezeDetected = true;
    verdict.next.reportedHeartbeat = lastHeartbeat;
    return verdict;
}

}  // namespace platform
