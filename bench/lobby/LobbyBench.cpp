// The lobby on the whole app, headless on the manual clock: the wall time from a won level's
// Next (the lobby asked for with the level start queued) to the level start dialog shown, and
// the time one idle lobby frame takes on the software screen at 450 x 1000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/StartScene.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/GameResultRoad.h"
#include "game/lobby/LobbyScene.h"

namespace {

using namespace quillo;
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

class App {
public:
    explicit App(bool draw) {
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
        options.seed = 11;
        logListener_ = engine::AddLogListener([this](const std::string& message, engine::LogType) {
            if (message.starts_with("remote config:")) remoteConfigRead_ = true;
        });
        startup_ = std::make_unique<GameStartup>(*host_, options);
        host_->Root().AddChild("StartScene")->AddComponent<StartScene>();
        Until([] { return GameStartup::FirstSceneReady(); }, true);
    }
    ~App() {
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

    // Frames until `done`, as fast as they go (or at about real time while start-up reads).
    template <class F>
    bool Until(F done, bool realTime = false) {
        const auto began = Clock::now();
        while (!done()) {
            if (Clock::now() - began > std::chrono::seconds(30)) return false;
            if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            host_->Step(kFrame);
        }
        return true;
    }

    static bool LevelStartShown() {
        DialogManager* dialogs = DialogManager::Instance();
        return dialogs && dialogs->DialogAlreadyOpened<DlgLevelStart>();
    }
    static bool LobbyIdle() {
        LobbyScene* lobby = LobbyScene::Instance();
        return lobby && lobby->FlowState() == LobbyFlowState::CheckAndAutoPop;
    }

    engine::Host& Host() { return *host_; }

private:
    std::filesystem::path data_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<engine::Renderer> screen_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<GameStartup> startup_;
    std::atomic<bool> remoteConfigRead_{false};
    engine::LogListenerId logListener_ = 0;
};

void BM_NextToLevelStartHeadless(benchmark::State& state) {
    App app(false);
    for (auto _ : state) {
        auto args = std::make_shared<LobbySceneArgs>();
        args->afterWin = true;
        args->openLevelStart = true;
        GameResultRoad::ToLobby(std::move(args));
        if (!app.Until([] { return App::LevelStartShown(); })) state.SkipWithError("no dialog");
    }
}

void BM_LobbyFrameDrawn(benchmark::State& state) {
    App app(true);
    WindowManager::Instance()->GoToScene(SceneID::SceneLobby);
    app.Until([] { return App::LobbyIdle(); }, true);
    app.Until(
        [start = Clock::now()] { return Clock::now() - start > std::chrono::milliseconds(300); });
    for (auto _ : state) app.Host().Step(kFrame);
}

BENCHMARK(BM_NextToLevelStartHeadless)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyFrameDrawn)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
