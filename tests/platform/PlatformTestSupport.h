#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "platform/MainThreadExecutor.h"

namespace platform::testing {

// The main thread of a test: a queue drained once per "frame" and a manual clock.
struct Loop {
    engine::MainThreadQueue queue;
    MainThreadExecutor executor{queue};
    engine::ManualClock clock;

    void Frame() { queue.Drain(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Drains frames until done() holds, for answers that come from real worker threads; gives
    // up after a generous real-time bound so a broken service fails instead of hanging.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        auto giveUp = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        return true;
    }
};

// A folder of its own under the system's temporary folder, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("quillo-platform-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace platform::testing
