#include "platform/WorkerThreads.h"

#include <algorithm>
#include <condition_variable>

namespace platform {

WorkerThreads::~WorkerThreads() {
    std::vector<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (Worker& worker : workers) {
        worker.thread.request_stop();
        // The owner can die on one of its own workers (a completion holding its last reference);
        // that worker is already finishing and cannot join itself.
        if (worker.thread.get_id() == std::this_thread::get_id()) worker.thread.detach();
    }
    // The other jthreads join as the vector goes.
}

void WorkerThreads::Run(std::move_only_function<void(std::stop_token)> work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    // Finished threads are joined here so a long run does not pile them up.
    std::erase_if(workers_, [](const Worker& worker) { return worker.done->load(); });
    workers_.push_back(
        Worker{done, std::jthread([work = std::move(work), done](std::stop_token stop) mutable {
                   work(stop);
                   done->store(true);
               })});
}

bool WorkerThreads::SleepUnlessStopped(std::stop_token stop, std::chrono::milliseconds duration) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

}  // namespace platform
