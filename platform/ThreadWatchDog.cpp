/*
 * Watches for a stalled frame loop by comparing a timestamp with the clock on a worker thread. The
 * main thread stores the time in the atomic heartbeat_, Watch reads it once per interval, and the
 * first freeze found becomes report_, which both threads reach under mutex_. Create must come
 * before Start, and once started the timeout and interval stay fixed, which lets the worker read
 * them without the lock.
 */
#include "platform/ThreadWatchDog.h"

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"

namespace platform {
namespace {

// A timeout of 5 ms becomes 10 ms, and the log names both values.
int Clamped(int value, const char* what) {
    int clamped = std::clamp(value, ThreadWatchDog::kMinMs, ThreadWatchDog::kMaxMs);
    if (clamped != value)
        engine::LogWarning("watchdog: {} {} ms taken as {} ms", what, value, clamped);
    return clamped;
}

}  // namespace

ThreadWatchDog::ThreadWatchDog(SteadyTime now) : now_(std::move(now)) {}

std::chrono::milliseconds ThreadWatchDog::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void ThreadWatchDog::Create(int timeoutMs, int checkIntervalMs) {
    if (started_) {
        engine::LogWarning("watchdog: already running; create ignored");
        return;
    }
    timeout_ = std::chrono::milliseconds(Clamped(timeoutMs, "timeout"));
    interval_ = std::chrono::milliseconds(Clamped(checkIntervalMs, "check interval"));
    created_ = true;
}

void ThreadWatchDog::Start() {
    if (!created_ || started_) {
        engine::LogWarning("watchdog: start ignored ({})", started_ ? "running" : "not created");
        return;
    }
    started_ = true;
    // Stamped before the worker exists: a first check against the initial 0 could take the clock's
    // whole reading for a freeze.
    Heartbeat();
    engine::LogInfo("watchdog: watching, timeout {} ms, check every {} ms", timeout_.count(),
                    interval_.count());
    workers_.Run([this](std::stop_token stop) { Watch(stop); });
}

void ThreadWatchDog::Watch(std::stop_token stop) {
    FreezeWatchState state{timeout_, std::nullopt};
    while (WorkerThreads::SleepUnlessStopped(stop, interval_)) {
        // Relaxed order is enough because the number stands alone; no other data is published
        // through it.
        std::chrono::milliseconds beat(heartbeat_.load(std::memory_order_relaxed));
        FreezeVerdict verdict = DetectFreeze(now_(), beat, state);
        // Carried into the next round so that a beat already flagged stays known. Without it, a
        // freeze still going on after ReportSent would be reported again.
        state = verdict.next;
        if (!verdict.freezeDetected) continue;
        std::lock_guard lock(mutex_);
        if (report_.empty()) {
            report_ = "main thread froze: no frame for " +
                      std::to_string(verdict.frozenFor.count()) + " ms (timeout " +
                      std::to_string(timeout_.count()) + " ms)";
        }
    }
}

std::string ThreadWatchDog::GetReport() {
    std::lock_guard lock(mutex_);
    return report_;
}

void ThreadWatchDog::ReportSent() {
    std::lock_guard lock(mutex_);
    report_.clear();
}

void ThreadWatchDog::GenerateANROnMainThreadTEST() {
    if (!started_) {
        engine::LogWarning("watchdog: test freeze ignored, not running");
        return;
    }
    engine::LogWarning("watchdog: freezing this thread on purpose");
    // The extra two intervals leave room for a check after the timeout has passed: with 5000 ms
    // and 1000 ms the thread sleeps 7000 ms.
    std::this_thread::sleep_for(timeout_ + 2 * interval_);
}

}  // namespace platform
