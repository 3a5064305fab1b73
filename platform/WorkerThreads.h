#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace platform {

// The worker threads of one service. Destroying it asks every running work to stop and waits for
// it, so a service declares this member last: its workers end before the state they touch goes.
class WorkerThreads {
public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads();

    // Starts work on a new thread; the token is set when the owner is going away.
    void Run(std::move_only_function<void(std::stop_token)> work);

    // Sleeps on a worker; returns false when woken early because the owner is going away.
    static bool SleepUnlessStopped(std::stop_token stop, std::chrono::milliseconds duration);

private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };

    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace platform
