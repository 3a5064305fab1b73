// The rummy table in play on the whole app, headless on the manual clock: the time one frame of
// an auto-played round takes, without drawing and with the software screen. Counters: rounds
// per second and the worst frame of play (the declare board's opening counted apart).
#include <benchmark/benchmark.h>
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
#include "game/data/UserCacheData.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/StartScene.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/lobby/RobotProfileManager.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/GameRuntime.h"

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
        options.autoPlay = true;
        options.seed = 11;
        logListener_ = engine::AddLogListener([this](const std::string& message, engine::LogType) {
            if (message.starts_with("remote config:")) remoteConfigRead_ = true;
        });
        startup_ = std::make_unique<GameStartup>(*host_, options);
        host_->Root().AddChild("StartScene")->AddComponent<StartScene>();
        RealTimeUntil([] { return GameStartup::FirstSceneReady(); });
    }
    ~App() {
        // The remote configuration's answer from its worker is let in before the app goes.
        RealTimeUntil([this] { return remoteConfigRead_.load(); });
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

    template <class F>
    void RealTimeUntil(F done) {
        const auto began = Clock::now();
        while (!done() && Clock::now() - began < std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            host_->Step(kFrame);
        }
    }

    void OpenTable(int players) {
        auto args = std::make_shared<GameBoardLauncherArgs>();
        args->gameMode = GameMode::Level;
        args->playerNumber = players;
        args->stake = 1000;
        args->opponentProfiles = RobotProfileManager::Instance().PickRobotProfiles(
            UserCacheData::Instance().GetAvatarCache().current_name(), players - 1);
        engine::Handle<GameRuntime> old(GameRuntime::Instance());
        WindowManager::Instance()->GoToScene(SceneID::SceneGame, args);
        RealTimeUntil([&] {
            GameRuntime* now = GameRuntime::Instance();
            return now && !old && now->HasStarted();
        });
    }

    static bool BoardOpen() {
        DialogManager* dialogs = DialogManager::Instance();
        return dialogs && dialogs->DialogAlreadyOpened<DlgGameDeclare>();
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

void RunRounds(benchmark::State& state, bool draw) {
    App app(draw);
    int rounds = 0;
    long frames = 0;
    double worstPlay = 0;
    double worstBoard = 0;
    double played = 0;
    for (auto _ : state) {
        app.OpenTable(2 + rounds % 4);
        // The round, then a second and a half of the board laying out the hands.
        int boardFrames = 0;
        for (int f = 0; f < 60 * 900 && boardFrames < 90; ++f) {
            const bool opening =
                GameRuntime::Instance() &&
                GameRuntime::Instance()->actionQueue().HeadType() == GameActionType::Declare;
            const auto t0 = Clock::now();
            app.Host().Step(kFrame);
            const double took = std::chrono::duration<double>(Clock::now() - t0).count();
            played += took;
            ++frames;
            (opening ? worstBoard : worstPlay) = std::max(opening ? worstBoard : worstPlay, took);
            if (App::BoardOpen()) ++boardFrames;
        }
        ++rounds;
    }
    state.counters["ms_per_frame"] = played / static_cast<double>(frames) * 1000;
    state.counters["worst_play_frame_ms"] = worstPlay * 1000;
    state.counters["worst_board_frame_ms"] = worstBoard * 1000;
    state.counters["rounds_per_s"] = rounds / played;
}

void BM_TableRoundHeadless(benchmark::State& state) {
    RunRounds(state, false);
}
void BM_TableRoundDrawn(benchmark::State& state) {
    RunRounds(state, true);
}

BENCHMARK(BM_TableRoundHeadless)->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableRoundDrawn)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
