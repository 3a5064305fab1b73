// The lose dialog, the table menu and the leave confirmation on the real table scene: where
// Replay, Rematch and Home lead, the one answer per dialog, the sound switch, the leave that
// ends the game once, the back key and the auto-played Replay; and pictures of the three.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RoundTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "game/config/BuildConfig.h"
#include "game/config/NumberText.h"
#include "game/data/AssetDataManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/features/DlgShop.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/LoadingComponent.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoToggle.h"
#include "game/lobby/LobbyScene.h"
#include "game/rummy/DlgGameLeaveConfirm.h"
#include "game/rummy/DlgGameLose.h"
#include "game/rummy/DlgGameSetting.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo::testing {
namespace {

// Gives null when there is no DialogManager, so wait conditions can call it on each frame.
template <class T>
T* Open() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs ? dialogs->DialogAlreadyOpened<T>() : nullptr;
}

// Open dialogs of the type, closing ones included.
template <class T>
int CountUnderPopParent() {
    WindowManager* window = WindowManager::Instance();
    engine::Node* pop = window ? window->popParent.Get() : nullptr;
    return pop ? static_cast<int>(pop->GetComponentsInChildren<T>(true).size()) : 0;
}

engine::Node* Bound(engine::Component* dialog, std::string_view name) {
    return dialog ? FindInSubtree(dialog->GetNode(), name) : nullptr;
}

std::string TextOf(engine::Component* dialog, std::string_view name) {
    engine::Node* node = Bound(dialog, name);
    engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
}

class ResultLoseTest : public RoundTest {
protected:
    // AutoLoseTest turns on the first flag and LosePictureTest the second; the plain fixture runs
    // with both off.
    explicit ResultLoseTest(bool autoPlay = false, bool draw = false) : RoundTest(autoPlay, draw) {}

    // The human leaves the running game; the table charges it and opens the lose dialog.
    DlgGameLose* LeaveAndLose(std::shared_ptr<GameBoardLauncherArgs> args) {
        // The launcher args are moved into the table, so a test that compares them later has to
        // keep its own shared_ptr.
        if (!OpenTable(std::move(args), !BuildConfig::AutoPlay())) return nullptr;
        // The event is deferred, so nothing has happened when this call returns. The wait below
        // runs the frames that end the game and start the dialog. If it times out the result may
        // be null, which is why callers assert on it first.
        LumoEventBus::DispatchDeferred<EventID::OnForceGameOver>();
        EXPECT_TRUE(app_.RunUntil(
            [] { return Open<DlgGameLose>() && Open<DlgGameLose>()->HasStarted(); }, 3));
        return Open<DlgGameLose>();
    }

    // The lobby scene once it runs (its tree is read on a worker thread).
    LobbyScene* WaitForLobby() {
        LobbyScene* lobby = nullptr;
        // Waits in real time because simulated frames could run out before the worker thread has
        // read the tree.
        app_.RunUntilRealTime(
            [&] {
                lobby = app_.Host().Root().GetComponentInChildren<LobbyScene>();
                return lobby && lobby->HasStarted();
            },
            10);
        return lobby;
    }

    // Counts matching lines in the whole log, so events from earlier passes of a loop are
    // included. The quotes around the name keep a longer event name with the same beginning from
    // matching. A file that can't be opened counts as 0.
    int AnalyticsCount(const std::string& event) {
        std::ifstream in(app_.DataDir() / "analytics.jsonl");
        const std::string needle = "\"event\":\"" + event + "\"";
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find(needle) != std::string::npos ? 1 : 0;
        return count;
    }

    DlgGameSetting* OpenMenu() {
        EXPECT_TRUE(Tap(FindBoundNode(GameRuntime::Instance()->GetNode(), "ButtonSetting")));
        // The menu unrolls by growing its mask. Waiting for the full height means that later taps
        // and pictures meet a menu that is completely open.
        EXPECT_TRUE(app_.RunUntil(
            [] {
                DlgGameSetting* menu = Open<DlgGameSetting>();
                return menu && menu->MenuMask()->Rect().sizeDelta.y >= DlgGameSetting::kMenuHeight;
            },
            2));
        return Open<DlgGameSetting>();
    }

    // Creates the screenshots folder under the build directory first, since saving into a missing
    // folder would fail.
    void Picture(const std::string& name) {
        const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value()) << name;
    }
};

TEST_F(ResultLoseTest, RematchNeedsOneStakeAndLeadsThroughMatchmakingOtherwiseAwayFromTheTable) {
    struct Case {
        std::int64_t wallet;
        bool rematch;
    };
    // The stake is 100: 150 coins cover a rematch, while 99 is one coin short and leads to the
    // shop.
    for (const Case c : {Case{150, true}, Case{99, false}}) {
        SCOPED_TRACE(c.wallet);
        auto args = TableArgs(GameMode::Match, 3, 100);
        DlgGameLose* lose = LeaveAndLose(args);
        ASSERT_NE(lose, nullptr);
        EXPECT_EQ(TextOf(lose, "TmpReplay"), "Rematch");
        EXPECT_EQ(TextOf(lose, "TmpEarnedValue"), "-4 000");
        // The loss has been charged; this is what is left.
        AssetDataManager::Instance().SetCoins(c.wallet);
        // The handle turns false once the table is destroyed, which a raw pointer couldn't show.
        engine::Handle<GameRuntime> table(GameRuntime::Instance());
        // Starts collecting only now, so the switch that opened this table isn't among the lines.
        LogLines switches("Scene: switch to ");
        ASSERT_TRUE(Tap(Bound(lose, "ReplayButton")));
        if (c.rematch) {
            ASSERT_TRUE(app_.RunUntil([&] { return !table; }, 2))
                << "the finished table goes while the matchmaking screen covers it";
            // The same table again, with the opponents the screen revealed.
            ASSERT_TRUE(app_.RunUntilRealTime(
                [] { return GameRuntime::Instance() && GameRuntime::Instance()->HasStarted(); },
                20));
            // Compares shared_ptr values, so the rematch must reuse the very same args object, not
            // an equal copy.
            EXPECT_EQ(GameRuntime::Instance()->gameModel()->gameBoardLauncherArgs, args);
            EXPECT_EQ(switches.lines, std::vector<std::string>{"SceneGame"});
            EXPECT_EQ(AnalyticsCount("CoinsNotEnough_Replay"), 0);
        } else {
            // The shop opens over the finished table, and the lobby follows when it closes.
            DlgShop* shop = nullptr;
            ASSERT_TRUE(app_.RunUntil(
                [&] {
                    shop = DialogManager::Instance()->DialogAlreadyOpened<DlgShop>();
                    return shop != nullptr;
                },
                3));
            // While the shop is open the finished table is still alive and no scene switch has
            // been logged; the switch comes after the shop closes.
            EXPECT_TRUE(table);
            EXPECT_TRUE(switches.lines.empty());
            shop->OnCloseClick();
            LobbyScene* lobby = WaitForLobby();
            ASSERT_NE(lobby, nullptr);
            // Null args mean the lobby was opened bare, without a level to start.
            EXPECT_EQ(lobby->Args(), nullptr);
            EXPECT_EQ(switches.lines, std::vector<std::string>{"SceneLobby"});
            // The first pass of the loop expected 0, so this single event belongs to the pass with
            // 99 coins.
            EXPECT_EQ(AnalyticsCount("CoinsNotEnough_Replay"), 1);
        }
    }
}

TEST_F(ResultLoseTest, HomeAndTheBackKeyOpenTheLobbyBareAndLevelReplayReopensTheSameLevel) {
    // Home and the back key must end in the same state, a lobby without args; only Replay passes a
    // level on.
    enum class Answer { Home, BackKey, Replay };
    for (const Answer answer : {Answer::Home, Answer::BackKey, Answer::Replay}) {
        SCOPED_TRACE(static_cast<int>(answer));
        DlgGameLose* lose = LeaveAndLose(TableArgs(GameMode::Level, 2, 1000, 2));
        ASSERT_NE(lose, nullptr);
        EXPECT_EQ(TextOf(lose, "TmpReplay"), "Replay");
        EXPECT_EQ(TextOf(lose, "TmpEarnedValue"), "-4 000");
        // Read before the answer, so the args are compared with the level that was current when
        // the dialog was shown.
        const int level = LevelProgressManager::Instance().GetCurLevel();
        if (answer == Answer::BackKey) {
            app_.Events().PressBack();
        } else {
            ASSERT_TRUE(Tap(Bound(lose, answer == Answer::Home ? "ToHomeButton" : "ReplayButton")));
        }
        LobbyScene* lobby = WaitForLobby();
        ASSERT_NE(lobby, nullptr);
        if (answer == Answer::Replay) {
            ASSERT_NE(lobby->Args(), nullptr);
            EXPECT_TRUE(lobby->Args()->openLevelStart);
            EXPECT_FALSE(lobby->Args()->afterWin);
            EXPECT_EQ(lobby->Args()->level, level);
        } else {
            EXPECT_EQ(lobby->Args(), nullptr);
        }
    }
}

// From the tap on Home until the lobby runs, every frame shows a scene or the loading overlay:
// the screen never goes black on the way.
TEST_F(ResultLoseTest, TheWayToTheLobbyNeverShowsAnEmptyScreen) {
    DlgGameLose* lose = LeaveAndLose(TableArgs(GameMode::Level, 2, 1000, 2));
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(Tap(Bound(lose, "ToHomeButton")));
    WindowManager* window = app_.Window();
    ASSERT_NE(window, nullptr);
    // The wait condition below does two jobs: it counts uncovered frames each time it is polled
    // and ends the wait once the lobby has started.
    int bare = 0;
    const bool reached = app_.RunUntilRealTime(
        [&] {
            bool scene = false;
            // A scene that is inactive or already marked for destruction doesn't count as visible.
            for (engine::Node* child : window->sceneParent->Children())
                scene = scene || (child->ActiveSelf() && !child->IsDestroyRequested());
            LoadingComponent* overlay = LoadingComponent::Instance();
            // The overlay covers the screen while it is showing and also while it is blocked;
            // without an overlay the frame counts as uncovered.
            const bool covered =
                (overlay && overlay->IsShowing()) || (overlay && overlay->IsBlocked());
            if (!scene && !covered) ++bare;
            LobbyScene* lobby = app_.Host().Root().GetComponentInChildren<LobbyScene>();
            return lobby && lobby->HasStarted();
        },
        10);
    ASSERT_TRUE(reached);
    EXPECT_EQ(bare, 0) << "frames with neither a scene nor the loading overlay";
}

TEST_F(ResultLoseTest, TheDialogAnswersOnceHoweverFastItIsAsked) {
    DlgGameLose* lose = LeaveAndLose(TableArgs(GameMode::Level, 2, 1000));
    ASSERT_NE(lose, nullptr);
    LogLines switches("Scene: switch to ");
    // Home waits for its interstitial with the dialog still open; everything else that asks
    // meanwhile is ignored.
    lose->OnHomeClick();
    lose->OnHomeClick();
    lose->OnReplayClick();
    app_.Events().PressBack();
    app_.Host().Step(TableApp::kFrame);
    LobbyScene* lobby = WaitForLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->Args(), nullptr);
    // Gives a late second switch one more second to appear before the lines are compared.
    app_.RunFor(1);
    EXPECT_EQ(switches.lines, std::vector<std::string>{"SceneLobby"});
    EXPECT_EQ(AnalyticsCount("DlgLevelGameLose_Map"), 1);
    EXPECT_EQ(AnalyticsCount("DlgLevelGameLose_Replay"), 0);
}

TEST_F(ResultLoseTest, TheBackKeyLeavesTheDialogAloneWhileHomeIsHidden) {
    DlgGameLose* lose = LeaveAndLose(TableArgs(GameMode::Level, 2, 1000));
    ASSERT_NE(lose, nullptr);
    // The back key answers for the Home button, so with the button hidden it must do nothing: the
    // dialog stays open and unanswered.
    Bound(lose, "ToHomeButton")->SetActive(false);
    app_.Events().PressBack();
    app_.RunFor(1);
    EXPECT_FALSE(lose->Answered());
    EXPECT_EQ(Open<DlgGameLose>(), lose);
}

TEST_F(ResultLoseTest, SwitchingSoundOffTellsTheAudioManagerOnTheNextFrame) {
    // A new player's two-seat table is the newbie guide, which has no menu.
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    DlgGameSetting* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    LumoToggle* toggle = menu->SoundToggle();
    ASSERT_TRUE(toggle->IsOn()) << "sound starts on";
    std::vector<bool> sent;
    // The listener writes to the local vector by reference, so it is unregistered below before the
    // vector goes out of scope.
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnSoundSettingChanged>(
        [&](bool muted) { sent.push_back(muted); });
    // The event carries the muted state, the opposite of the switch: off sends true, on sends
    // false. It is deferred, so the list is still empty until the next frame.
    toggle->SetIsOn(false);
    EXPECT_TRUE(sent.empty()) << "sent deferred";
    app_.Host().Step(TableApp::kFrame);
    EXPECT_EQ(sent, std::vector<bool>{true});
    EXPECT_TRUE(LumoAudioManager::Instance()->IsSoundMute());
    // A tap on the switch turns it back on.
    ASSERT_TRUE(Tap(&toggle->GetNode()));
    app_.Host().Step(TableApp::kFrame);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(sent, (std::vector<bool>{true, false}));
    EXPECT_FALSE(LumoAudioManager::Instance()->IsSoundMute());
    listener->Unregister();

    // The back key rolls the menu up, then closes it.
    app_.Events().PressBack();
    // After 0.1 seconds the menu is caught halfway: marked as closing, with its mask already below
    // full height but the dialog not yet gone.
    app_.RunFor(0.1);
    EXPECT_TRUE(menu->MenuClosing());
    EXPECT_LT(menu->MenuMask()->Rect().sizeDelta.y, DlgGameSetting::kMenuHeight);
    EXPECT_TRUE(app_.RunUntil([] { return Open<DlgGameSetting>() == nullptr; }, 1));
    // Closing the menu with the back key must not count as leaving the game.
    EXPECT_FALSE(Model().IsGameOver);
}

TEST_F(ResultLoseTest, LeavingAMatchFromTheMenuEndsTheGameOnceAndChargesItOnce) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 3, 100)));
    // Read after the table has opened, so the difference checked at the end holds only what
    // leaving costs.
    const std::int64_t coins = wallet.GetCoins();
    DlgGameSetting* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Tap(Bound(menu, "ExitButton")));
    // One frame lets the tap reach the menu, so the back key below arrives while it is already
    // closing.
    app_.Host().Step(TableApp::kFrame);
    // The back key while the menu rolls up neither closes it twice nor loses the exit.
    ASSERT_TRUE(menu->MenuClosing());
    app_.Events().PressBack();
    ASSERT_TRUE(app_.RunUntil(
        [] { return Open<DlgGameLeaveConfirm>() && Open<DlgGameLeaveConfirm>()->HasStarted(); },
        2));
    EXPECT_EQ(Open<DlgGameSetting>(), nullptr);
    // The count includes dialogs that are closing, so a second confirmation would be seen even if
    // it were on its way out.
    EXPECT_EQ(CountUnderPopParent<DlgGameLeaveConfirm>(), 1);
    DlgGameLeaveConfirm* leave = Open<DlgGameLeaveConfirm>();
    EXPECT_TRUE(Bound(leave, "MatchInfo")->ActiveSelf());
    EXPECT_FALSE(Bound(leave, "LevelInfo")->ActiveSelf());
    // 4000 is forty times the 100 passed to TableArgs. The number and its text are checked apart
    // because the text groups the digits with a space.
    EXPECT_EQ(Bound(leave, "TmpCoin")->GetComponent<NumberText>()->GetNumber(), 4000);
    EXPECT_EQ(TextOf(leave, "TmpCoin"), "4 000");

    ASSERT_TRUE(Tap(Bound(leave, "LeaveButton")));
    app_.Host().Step(TableApp::kFrame);
    // Asks again while the first answer is being carried out: neither a second leave nor a back
    // key may settle the game twice or cancel the leave.
    leave->OnLeaveClick();
    leave->OnBackEventEnter();
    ASSERT_TRUE(app_.RunUntil([] { return Open<DlgGameLose>() != nullptr; }, 3));
    // Lets the confirmation finish closing and gives a second lose dialog or settlement time to
    // appear before they are counted.
    app_.RunFor(1);
    EXPECT_TRUE(Model().IsGameOver);
    EXPECT_EQ(CountUnderPopParent<DlgGameLose>(), 1);
    EXPECT_EQ(CountUnderPopParent<DlgGameLeaveConfirm>(), 0);
    // The settlement count and the wallet are both checked: one settlement, and exactly 4000 coins
    // less than before.
    EXPECT_EQ(GameRuntime::Instance()->SettlementCount(), 1);
    EXPECT_EQ(wallet.GetCoins(), coins - 4000);
    EXPECT_EQ(TextOf(Open<DlgGameLose>(), "TmpEarnedValue"), "-4 000");
}

TEST_F(ResultLoseTest, ALevelLeaveNamesTheLevelAndTheBackKeyGoesOnPlaying) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000, 2)));
    // Opens the confirmation directly instead of through the menu, so it needs the running table's
    // context in its args.
    auto args = std::make_shared<DlgGameLeaveConfirmArgs>();
    args->table = GameRuntime::Instance()->Context();
    ASSERT_NE(DialogManager::Instance()->OpenDialog<DlgGameLeaveConfirm>(args, DialogPriority::Low),
              nullptr);
    // Half a second lets the dialog open before its contents are read and the back key is pressed.
    app_.RunFor(0.5);
    DlgGameLeaveConfirm* leave = Open<DlgGameLeaveConfirm>();
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(Bound(leave, "LevelInfo")->ActiveSelf());
    EXPECT_FALSE(Bound(leave, "MatchInfo")->ActiveSelf());
    // Again forty times the value passed to TableArgs, here 1000.
    EXPECT_EQ(Bound(leave, "TmpCoin")->GetComponent<NumberText>()->GetNumber(), 40000);
    app_.Events().PressBack();
    EXPECT_TRUE(app_.RunUntil([] { return Open<DlgGameLeaveConfirm>() == nullptr; }, 2));
    // A wrongly triggered game over would need some frames to show, so the table runs on for a
    // second before the checks.
    app_.RunFor(1);
    EXPECT_FALSE(Model().IsGameOver);
    EXPECT_EQ(Open<DlgGameLose>(), nullptr);
}

// Runs the same steps with auto-play on, where the lose dialog answers itself if nobody does.
class AutoLoseTest : public ResultLoseTest {
protected:
    AutoLoseTest() : ResultLoseTest(true) {}
};

TEST_F(AutoLoseTest, ReplayRunsByItselfAfterTwoSecondsUnlessTheDialogWasAnswered) {
    // The first pass leaves the dialog alone and expects Replay; the second taps Home early and
    // expects that the automatic Replay no longer fires.
    for (const bool tapHome : {false, true}) {
        SCOPED_TRACE(tapHome);
        // Replay closes the dialog, so it is held weakly across the frames that answer it.
        engine::Handle<DlgGameLose> lose(LeaveAndLose(TableArgs(GameMode::Level, 2, 1000)));
        ASSERT_TRUE(lose);
        LogLines switches("Scene: switch to ");
        if (tapHome) {
            app_.RunFor(1);
            ASSERT_TRUE(lose);
            lose->OnHomeClick();
            // 1 + 1.5 seconds passes the two-second mark, so a Replay that was still pending would
            // have run by now.
            app_.RunFor(1.5);
        } else {
            // Brackets the two seconds: at 1.9 the dialog must be unanswered, at 2.1 answered or
            // already gone.
            app_.RunFor(1.9);
            ASSERT_TRUE(lose);
            EXPECT_FALSE(lose->Answered());
            app_.RunFor(0.2);
            EXPECT_TRUE(!lose || lose->Answered());
        }
        LobbyScene* lobby = WaitForLobby();
        ASSERT_NE(lobby, nullptr);
        // Only Replay gives the lobby args, so their presence tells which of the two answers won.
        EXPECT_EQ(lobby->Args() != nullptr, !tapHome);
        EXPECT_EQ(switches.lines, std::vector<std::string>{"SceneLobby"});
    }
}

// Turns on drawing, which the other fixtures leave off, because this test saves pictures of the
// screen.
class LosePictureTest : public ResultLoseTest {
protected:
    LosePictureTest() : ResultLoseTest(false, true) {}
};

TEST_F(LosePictureTest, LoseDialogMenuAndLeaveConfirmationOverTheTable) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 4, 100)));
    ASSERT_NE(OpenMenu(), nullptr);
    Picture("table-menu.png");
    ASSERT_TRUE(Tap(Bound(Open<DlgGameSetting>(), "ExitButton")));
    // Waits until the opening animation has ended, so the picture shows the dialog at rest and not
    // partway in.
    ASSERT_TRUE(app_.RunUntil(
        [] {
            DlgGameLeaveConfirm* leave = Open<DlgGameLeaveConfirm>();
            return leave && leave->HasStarted() && !leave->Animation()->Running().IsActive();
        },
        3));
    Picture("table-leave.png");
    ASSERT_TRUE(Tap(Bound(Open<DlgGameLeaveConfirm>(), "LeaveButton")));
    // The same wait for the lose dialog, which opens only after the leave has ended the game.
    ASSERT_TRUE(app_.RunUntil(
        [] {
            DlgGameLose* lose = Open<DlgGameLose>();
            return lose && lose->HasStarted() && !lose->Animation()->Running().IsActive();
        },
        3));
    Picture("table-lose.png");
}

}  // namespace
}  // namespace quillo::testing
