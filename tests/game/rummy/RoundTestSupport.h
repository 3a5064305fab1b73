#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TableAppFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/data/UserCacheData.h"
#include "game/frame/scenes/SceneID.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/lobby/RobotProfileManager.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/GameInactivityGuide.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/GamePlayerRobot.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/Player0HandGroupManager.h"

namespace quillo::testing {

inline std::shared_ptr<GameBoardLauncherArgs> TableArgs(GameMode mode, int players,
                                                        std::int64_t stake, int exponent = 0,
                                                        float feeRate = 0) {
    auto args = std::make_shared<GameBoardLauncherArgs>();
    args->gameMode = mode;
    args->playerNumber = players;
    args->stake = stake;
    args->winningsExponent = exponent;
    args->feeRate = feeRate;
    args->opponentProfiles = RobotProfileManager::Instance().PickRobotProfiles(
        UserCacheData::Instance().GetAvatarCache().current_name(), players - 1);
    return args;
}

// The app up to its first scene, then tables opened on demand.
class RoundTest : public ::testing::Test {
protected:
    explicit RoundTest(bool autoPlay = false, bool draw = false)
        : app_({.autoPlay = autoPlay, .draw = draw}) {}

    void SetUp() override { ASSERT_TRUE(app_.WaitForFirstScene()); }

    // Switches to a new table and waits until its round has dealt and a turn runs.
    GameRuntime* OpenTable(std::shared_ptr<GameBoardLauncherArgs> args, bool waitForTurn = true) {
        engine::Handle<GameRuntime> old(GameRuntime::Instance());
        app_.Window()->GoToScene(SceneID::SceneGame, args);
        // The scene's tree is read on a worker thread, in real time.
        const bool opened = app_.RunUntilRealTime(
            [&] {
                GameRuntime* now = GameRuntime::Instance();
                return now && !old && now->HasStarted();
            },
            10);
        EXPECT_TRUE(opened) << "the table did not open";
        if (!opened) return nullptr;
        if (waitForTurn) {
            EXPECT_TRUE(app_.RunUntil(
                [] {
                    GameRuntime* r = GameRuntime::Instance();
                    return r && r->actionQueue().HeadType() == GameActionType::CatchAndDrop;
                },
                20))
                << "no turn started";
        }
        return GameRuntime::Instance();
    }

    // A tap at the centre of the node, as a finger would give it.
    bool Tap(engine::Node* node) {
        if (!node) return false;
        const std::string path = node->Path();
        const auto slash = path.find('/');
        return slash != std::string::npos && app_.Events().Tap(path.substr(slash + 1));
    }

    // A tap at a point of the node given in its own coordinates (the visible strip of a card
    // that the next card overlaps, say).
    bool TapAt(engine::Node* node, engine::Vector2 local) {
        engine::Canvas* canvas = node ? node->GetComponentInParent<engine::Canvas>() : nullptr;
        if (!canvas || !node->ActiveInHierarchy()) return false;
        const engine::Vector3 world = node->Rect().TransformPoint({local.x, local.y, 0});
        const engine::Vector3 screen = engine::RectTransformUtility::WorldToScreenPoint(
            canvas->RootCanvas()->EventCamera(), world);
        return app_.Events().TapAt({screen.x, screen.y});
    }

    GameModel& Model() { return *GameRuntime::Instance()->gameModel(); }
    CardsManager& Cards() { return *GameRuntime::Instance()->cardsManager(); }
    GamePlayer0& Human() { return *Model().player0(); }
    Player0HandGroupManager& HandView() {
        return *GameRuntime::Instance()->player0HandGroupManager();
    }

    TableApp app_;
};

// The rest of every log line that starts with the prefix, while the object lives.
class LogLines {
public:
    explicit LogLines(std::string prefix) : prefix_(std::move(prefix)) {
        id_ = engine::AddLogListener([this](const std::string& message, engine::LogType) {
            if (message.starts_with(prefix_)) lines.push_back(message.substr(prefix_.size()));
        });
    }
    ~LogLines() { engine::RemoveLogListener(id_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines;

private:
    std::string prefix_;
    engine::LogListenerId id_ = 0;
};

}  // namespace quillo::testing
