#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "app/GameStartup.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/storage/SaveWriter.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/StartScene.h"

namespace quillo::testing {

// The whole app, headless on the manual clock, with a fresh data folder: start-up runs as on the
// desktop (its files and bundles on worker threads), and then the test drives the scenes.
class TableApp {
public:
    static constexpr double kFrame = 1.0 / 60;

    struct Options {
        bool autoPlay = false;
        // A software screen for screenshots; otherwise nothing is drawn.
        bool draw = false;
        // A real SDL window (the dummy video driver in tests): input comes from SDL's event
        // queue as in the app. Falls back to no window when none can be opened.
        bool window = false;
        std::uint64_t seed = 7;
        // The calendar the app runs on, set before anything reads it; none: the system's.
        std::shared_ptr<engine::WallClock> wallClock = {};
        // A folder of an earlier app to start on, as a restart does; it is kept. Empty: a fresh
        // folder, removed with the app.
        std::filesystem::path dataDir = {};
        // Each Step waits for the saves it asked for, so a test sees the same files, and the
        // same count of writes, on every run; a benchmark of frame times leaves them queued.
        bool drainSaves = true;
    };

    explicit TableApp(Options options) : options_(options) {
        if (options.dataDir.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "quillo-table-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
            dataDir_ = pattern;
        } else {
            dataDir_ = options.dataDir;
        }
        engine::StreamingAssets::Initialize(QUILLO_BINARY_DIR);
        host_ = std::make_unique<engine::Host>();
        if (options.wallClock) host_->SetWallClock(options.wallClock);
        if (options.window) {
            if (auto created = engine::WindowRenderer::Create("Quillo test")) {
                window_ = created->get();
                screen_ = std::move(*created);
            }
        }
        if (!screen_ && options.draw)
            screen_ = std::make_unique<engine::SoftwareRenderer>(450, 1000);
        if (!screen_) screen_ = std::make_unique<engine::NullRenderer>(450, 1000);
        ui_ = std::make_unique<engine::UiSystem>(*host_, *screen_);
        events_ = std::make_unique<engine::EventSystem>(*host_, *ui_, window_);
        StartupOptions startup;
        startup.dataDir = dataDir_;
        startup.autoPlay = options.autoPlay;
        startup.seed = options.seed;
        startup.offlineNetwork = true;
        logListener_ = engine::AddLogListener([this](const std::string& message, engine::LogType) {
            if (message.starts_with("remote config:")) remoteConfigRead_ = true;
        });
        startup_ = std::make_unique<GameStartup>(*host_, startup);
        host_->Root().AddChild("StartScene")->AddComponent<StartScene>();
    }

    ~TableApp() {
        // The remote configuration is read on a worker thread shortly after start-up; its
        // answer is let in before the app goes, so that nothing answers into a torn-down app.
        RunUntilRealTime([this] { return remoteConfigRead_.load(); }, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int i = 0; i < 3; ++i) host_->Step(kFrame);
        engine::RemoveLogListener(logListener_);
        host_->Shutdown();
        startup_.reset();
        events_.reset();
        ui_.reset();
        host_.reset();
        if (options_.dataDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dataDir_, ec);
        }
    }

    // Start-up reads on worker threads: frames go at real time until `done` or the limit.
    bool RunUntilRealTime(const std::function<bool()>& done, double seconds = 30) {
        const auto began = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - began > std::chrono::duration<double>(seconds))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return true;
    }
    bool WaitForFirstScene() {
        return RunUntilRealTime([] { return GameStartup::FirstSceneReady(); });
    }
    // Frames of 1/60 s on the manual clock until `done` or `maxSeconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += kFrame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void RunFor(double seconds) {
        for (double t = 0; t + kFrame / 2 < seconds; t += kFrame) Step();
    }
    // One frame, its real duration kept for WorstFrameSeconds.
    void Step() {
        const auto began = std::chrono::steady_clock::now();
        host_->Step(kFrame);
        worstFrame_ = std::max(
            worstFrame_,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        if (options_.drainSaves) engine::SaveWriter::FlushAll();
    }
    // The slowest single frame the helpers above have run since the last reset.
    double WorstFrameSeconds() const { return worstFrame_; }
    void ResetWorstFrame() { worstFrame_ = 0; }

    engine::Host& Host() { return *host_; }
    // The SDL window, when one was asked for and could be opened.
    engine::WindowRenderer* SdlWindow() { return window_; }
    engine::EventSystem& Events() { return *events_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // Saves what the screen shows as build/screenshots/<name>, to look at.
    void Shoot(const std::string& name) {
        const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(engine::SaveScreenshot(*host_, path.string()).has_value()) << path;
    }
    // Lines of the analytics log naming the event.
    int AnalyticsCount(std::string_view event) const {
        std::ifstream in(dataDir_ / "analytics.jsonl");
        const std::string needle = "\"event\":\"" + std::string(event) + "\"";
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(needle) != std::string::npos) ++count;
        return count;
    }
    WindowManager* Window() { return WindowManager::Instance(); }

private:
    Options options_;
    double worstFrame_ = 0;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<engine::Renderer> screen_;
    engine::WindowRenderer* window_ = nullptr;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<GameStartup> startup_;
    std::atomic<bool> remoteConfigRead_{false};
    engine::LogListenerId logListener_ = 0;
};

}  // namespace quillo::testing
