#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/WorkerThreads.h"

namespace {

struct Owner {
    platform::WorkerThreads workers;
};

// A service whose last reference sits in its own worker's completion is destroyed on that worker;
// that must not make the worker join itself.
TEST(WorkerThreads, OwnerReleasedOnItsOwnWorker) {
    auto owner = std::make_shared<Owner>();
    std::atomic<bool> mainLetGo = false;
    std::atomic<bool> finished = false;
    owner->workers.Run([keep = owner, &mainLetGo, &finished](std::stop_token) mutable {
        while (!mainLetGo.load()) std::this_thread::yield();
        keep.reset();
        finished.store(true);
    });
    owner.reset();
    mainLetGo.store(true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!finished.load() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(finished.load());
}

}  // namespace
