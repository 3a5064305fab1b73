#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../rummy/TableAppFixture.h"
#include "engine/render/Screenshot.h"
#include "game/config/RandomUtil.h"
#include "game/frame/events/GameAction.h"
#include "game/frame/scenes/SceneID.h"
#include "game/services/RewardAdBehaviour.h"
#include "game/tictactoe/TttCell.h"
#include "game/tictactoe/TttGameRuntime.h"

namespace quillo::testing {

// The whole app up to its first scene; tic-tac-toe boards opened on demand and played by taps.
class TttAppTest : public ::testing::Test {
protected:
    static constexpr double kTapGap = 0.6;  // a button press is held back within 0.5 s

    explicit TttAppTest(bool draw = false) : app_({.draw = draw}) {}

    void SetUp() override {
        ASSERT_TRUE(app_.WaitForFirstScene());
        // The game's generator starts from a single seed word, and its first draws are not yet
        // mixed: with the tests' small seed the first movers would all be the same.
        for (int i = 0; i < 1000; ++i) RandomUtil::Range(0, 1);
    }

    TttGameRuntime* OpenBoard(int size, bool vsRobot) {
        engine::Handle<TttGameRuntime> old(TttGameRuntime::Instance());
        auto setup =
            std::make_shared<TttGameSetup>(TttGameSetup{size, TttWinSizeFor(size), vsRobot});
        app_.Window()->GoToScene(SceneID::SceneTicTacToeGame, setup);
        const bool opened = app_.RunUntilRealTime(
            [&] {
                TttGameRuntime* now = TttGameRuntime::Instance();
                return now && !old && now->HasStarted();
            },
            10);
        EXPECT_TRUE(opened) << "the board did not open";
        if (!opened) return nullptr;
        EXPECT_TRUE(app_.RunUntil([] { return Runtime().TurnRunning(); }, 5)) << "no turn started";
        return TttGameRuntime::Instance();
    }

    static TttGameRuntime& Runtime() { return *TttGameRuntime::Instance(); }
    static TttModel& Model() { return *Runtime().Model(); }

    bool Tap(engine::Node* node) {
        if (!node) return false;
        const std::string path = node->Path();
        const auto slash = path.find('/');
        const bool hit = slash != std::string::npos && app_.Events().Tap(path.substr(slash + 1));
        app_.RunFor(kTapGap);
        return hit;
    }
    bool TapCell(int index) { return Tap(Runtime().Cells().at(index)->ButtonNode()); }

    // Waits until a human's turn runs (the robot's move done, if it had one).
    bool WaitForHumanTurn() {
        return app_.RunUntil(
            [] {
                TttGameRuntime& r = Runtime();
                return r.TurnRunning() &&
                       (r.Model()->currentPlayer == TttPlayer::Player0 || !r.VsRobot());
            },
            5);
    }

    // A rewarded video loaded (the simulated network retries every 30 s).
    bool MakeVideoReady() {
        RewardAdBehaviour::LoadRewardedAd();
        return app_.RunUntil([] { return RewardAdBehaviour::IsRewardAdReady(); }, 200);
    }
    // Frames as the app's own loop runs them: while a full-screen ad pauses the app, only the
    // ad's timer ticks.
    bool RunLoopUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += TableApp::kFrame) {
            if (done()) return true;
            app_.Host().Run(1);
        }
        return done();
    }

    int AnalyticsCount(const std::string& event) { return app_.AnalyticsCount(event); }

    void Picture(const std::string& name) {
        const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value()) << name;
    }

    TableApp app_;
};

}  // namespace quillo::testing
