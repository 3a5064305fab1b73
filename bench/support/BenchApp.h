#pragma once

// The whole app on a headless host for the benchmarks that time scenes: a data folder of its
// own, the null or the software screen at 450 x 1000, and start-up run to the first scene.
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/GameStartup.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/startup/StartScene.h"

namespace quillo::bench {

using Clock = std::chrono::steady_clock;
inline constexpr double kFrame = 1.0 / 60;

// The frame times of one measurement.
struct FrameTimes {
    double worst = 0;
    double sum = 0;
    long frames = 0;
    // Frames over 33 ms: a drop below 30 frames per second.
    long slow = 0;

    void Add(double seconds) {
        worst = std::max(worst, seconds);
        sum += seconds;
        ++frames;
        if (seconds > 0.033) ++slow;
    }
    double WorstMs() const { return worst * 1000; }
    double MeanMs() const { return frames ? sum / static_cast<double>(frames) * 1000 : 0; }
};

class BenchApp {
public:
    explicit BenchApp(bool draw, bool autoPlay = false) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) data_ = pattern;
        engine::StreamingAssets::Initialize(QUILLO_BINARY_DIR);
        host_ = std::make_unique<engine::Host>();
        if (draw)
            screen_ = std::make_unique<engine::SoftwareRenderer>(450, 1000);
        else
            screen_ = std::make_unique<engine::NullRenderer>(450, 1000);
        ui_ = std::make_unique<engine::UiSystem>(*host_, *screen_);
        events_ = std::make_unique<engine::EventSystem>(*host_, *ui_);
        StartupOptions options;
        options.dataDir = data_;
        options.autoPlay = autoPlay;
        options.seed = 11;
        options.offlineNetwork = true;
        logListener_ = engine::AddLogListener([this](const std::string& message, engine::LogType) {
            if (message.starts_with("remote config:")) remoteConfigRead_ = true;
        });
        startup_ = std::make_unique<GameStartup>(*host_, options);
        host_->Root().AddChild("StartScene")->AddComponent<StartScene>();
        Until([] { return GameStartup::FirstSceneReady(); }, true);
    }
    ~BenchApp() {
        // The remote configuration's answer from its worker is let in before the app goes.
        Until([this] { return remoteConfigRead_.load(); }, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int i = 0; i < 3; ++i) host_->Step(kFrame);
        engine::RemoveLogListener(logListener_);
        host_->Shutdown();
        startup_.reset();
        events_.reset();
        ui_.reset();
        host_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    // Frames until `done`, as fast as they go, or at about real time while start-up's workers
    // read; false after 30 s.
    template <class F>
    bool Until(F done, bool realTime = false) {
        const auto began = Clock::now();
        while (!done()) {
            if (Clock::now() - began > std::chrono::seconds(30)) return false;
            if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const double took = TimedStep();
            worstFrame_ = std::max(worstFrame_, took);
            if (recorded_) recorded_->Add(took);
        }
        return true;
    }

    engine::Host& Host() { return *host_; }
    // One frame; returns how long it took, in seconds.
    double TimedStep() {
        const auto t0 = Clock::now();
        host_->Step(kFrame);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
    // The slowest single frame stepped by Until so far, in seconds (start-up's, right after
    // construction).
    double WorstFrame() const { return worstFrame_; }
    // Until's frames are also added to `times` (none: no longer).
    void RecordFramesInto(FrameTimes* times) { recorded_ = times; }

private:
    std::filesystem::path data_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<engine::Renderer> screen_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<GameStartup> startup_;
    std::atomic<bool> remoteConfigRead_{false};
    engine::LogListenerId logListener_ = 0;
    double worstFrame_ = 0;
    FrameTimes* recorded_ = nullptr;
};

}  // namespace quillo::bench
