#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "platform/WatchDog.h"
#include "platform/WorkerThreads.h"

namespace platform {

// Desktop watchdog: a thread wakes every check interval and runs DetectFreeze over the
// heartbeat the frame loop bumps. A detected freeze is kept as the report until ReportSent; a
// second freeze while a report is pending does not replace it.
class ThreadWatchDog final : public WatchDog {
public:
    using SteadyTime = std::function<std::chrono::milliseconds()>;
    // Values outside this range are brought into it.
    static constexpr int kMinMs = 10;
    static constexpr int kMaxMs = 10 * 60 * 1000;

    explicit ThreadWatchDog(SteadyTime now = SteadyNow);

    void Create(int timeoutMs, int checkIntervalMs) override;
    void Start() override;
    std::string GetReport() override;
    void ReportSent() override;
    void Heartbeat() override { heartbeat_.store(now_().count(), std::memory_order_relaxed); }
    void GenerateANROnMainThreadTEST() override;

    static std::chrono::milliseconds SteadyNow();

private:
    void Watch(std::stop_token stop);

    SteadyTime now_;
    std::chrono::milliseconds timeout_{0};
    std::chrono::milliseconds interval_{0};
    bool created_ = false;
    bool started_ = false;
    std::atomic<std::int64_t> heartbeat_{0};
    std::mutex mutex_;
    std::string report_;
    WorkerThreads workers_;
};

}  // namespace platform
