// The tic-tac-toe lobby's carousel, the result dialogs' roads home, bad setups, the whole road
// by taps from the card lobby, and pictures of every screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../lobby/LobbyTestSupport.h"
#include "TttAppFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/FirstEntrance.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyScene.h"
#include "game/tictactoe/DlgTttGameResult.h"
#include "game/tictactoe/TttGameScene.h"
#include "game/tictactoe/TttLobbyScene.h"
#include "game/tictactoe/TttPlayerStates.h"
#include "game/tictactoe/TttUndoManager.h"

namespace quillo::testing {
namespace {

// Null before a dialog manager exists as well as while the dialog is closed, which lets the waits
// below poll it.
template <class T>
T* Open() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs ? dialogs->DialogAlreadyOpened<T>() : nullptr;
}

// Looks through the node tree of the current host, so it gives null while no scene of that type is
// in it.
template <class T>
T* Scene() {
    return engine::Host::Current()->Root().GetComponentInChildren<T>();
}

class TttScreensTest : public TttAppTest {
protected:
    // Drawing stays off unless a derived fixture asks for it, as only the picture test needs
    // rendered frames.
    explicit TttScreensTest(bool draw = false) : TttAppTest(draw) {}

    TttLobbyScene* OpenTttLobby() {
        app_.Window()->GoToScene(SceneID::SceneTicTacToeLobby);
        return WaitForScene<TttLobbyScene>();
    }
    template <class T>
    T* WaitForScene() {
        // The pointer found by the poll serves only the wait. The lookup is repeated after the
        // extra 0.2 s, because the scene may have been replaced in the meantime, and null then
        // tells the caller so.
        T* scene = nullptr;
        app_.RunUntilRealTime(
            [&] {
                scene = Scene<T>();
                // A scene on its way out can still be found in the tree, so one already marked for
                // destruction does not count as arrived.
                return scene && scene->HasStarted() && !scene->GetNode().IsDestroyRequested();
            },
            10);
        app_.RunFor(0.2);
        return Scene<T>();
    }
    // Plays the first mover's cells against the second's by taps, whoever starts.
    void Play(const std::vector<int>& first, const std::vector<int>& second) {
        // Alternates the lists like {4, 0, 8} and {1, 2} into 4, 1, 0, 2, 8. It does not wait for
        // a game over, so it can also leave a board in the middle of a game. The first list must
        // be as long as the second or one longer.
        for (std::size_t i = 0; i < first.size() + second.size(); ++i) {
            const std::vector<int>& cells = i % 2 == 0 ? first : second;
            ASSERT_TRUE(WaitForHumanTurn());
            ASSERT_TRUE(TapCell(cells[i / 2]));
        }
    }
    DlgTttGameResult* WaitForResult() {
        DlgTttGameResult* dialog = nullptr;
        app_.RunUntil(
            [&] {
                dialog = Open<DlgTttGameResultWin>();
                if (!dialog) dialog = Open<DlgTttGameResultDraw>();
                return dialog && dialog->HasStarted();
            },
            5);
        // Lets the dialog stand for a moment before the tests tap its buttons or take its picture.
        app_.RunFor(0.6);
        return dialog;
    }
    // Against the robot, the human takes the lowest empty cell until the game ends.
    void PlayLowestAgainstRobot() {
        while (!Model().isOver && Model().emptyCount > 0) {
            // No human turn comes once the robot's move has ended the game, so a timed-out wait
            // ends the loop instead of failing the test.
            if (!WaitForHumanTurn()) break;
            int cell = 0;
            while (!Model().CanPlace(cell)) ++cell;
            ASSERT_TRUE(TapCell(cell));
            // Together with the 0.6 s of the tap this gives the robot time to answer, so the loop
            // condition sees the board after its move.
            app_.RunFor(0.7);
        }
    }
};

// Walks the carousel past both ends. One frame is 720 wide, so the presses lead to -720, -1440,
// -2160 and again -2160. The arrow at an end is hidden, and the handler called there directly must
// not move the frames.
TEST_F(TttScreensTest, TheCarouselStopsAtItsEndsAndOffersTheRobotOnThreeOnly) {
    TttLobbyScene* lobby = OpenTttLobby();
    ASSERT_NE(lobby, nullptr);
    engine::Node& frames = *lobby->Frames();
    engine::Node* left = FindInSubtree(lobby->GetNode(), "Left");
    engine::Node* right = FindInSubtree(lobby->GetNode(), "Right");
    engine::Node* robot = FindInSubtree(lobby->GetNode(), "ImagePlayerVsComputer");
    EXPECT_FALSE(left->ActiveSelf());
    lobby->OnLeftClick();
    EXPECT_FLOAT_EQ(frames.Rect().anchoredPosition.x, 0);
    EXPECT_EQ(lobby->CurrentFrame()->boardSize, 3);
    EXPECT_TRUE(robot->ActiveSelf());
    const int sizes[] = {6, 9, 11, 11};
    for (int i = 0; i < 4; ++i) {
        lobby->OnRightClick();
        EXPECT_FLOAT_EQ(frames.Rect().anchoredPosition.x, -720.0f * std::min(i + 1, 3));
        EXPECT_EQ(lobby->CurrentFrame()->boardSize, sizes[i]);
        EXPECT_EQ(lobby->CurrentFrame()->winSize, TttWinSizeFor(sizes[i]));
        EXPECT_TRUE(left->ActiveSelf());
        // The right arrow goes with the third press, which reaches 11 x 11, the last frame.
        EXPECT_EQ(right->ActiveSelf(), i < 2);
        EXPECT_FALSE(robot->ActiveSelf());
    }
    // The robot is never asked for off 3 x 3, even by a stray press.
    lobby->OnVsComputerClick();
    // Time for a game scene to appear if the press had asked for one.
    app_.RunFor(0.5);
    EXPECT_EQ(Scene<TttGameScene>(), nullptr);
    for (int i = 0; i < 3; ++i) lobby->OnLeftClick();
    EXPECT_FLOAT_EQ(frames.Rect().anchoredPosition.x, 0);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(robot->ActiveSelf());
}

TEST_F(TttScreensTest, BadSetupsGoBackToTheLobbyOrPlayTwoPlayers) {
    for (TttGameSetup bad : {TttGameSetup{4, 3, false}, TttGameSetup{9, 4, false}}) {
        // OpenBoard cannot be used here, as it waits for a board that such a setup does not bring
        // up.
        app_.Window()->GoToScene(SceneID::SceneTicTacToeGame, std::make_shared<TttGameSetup>(bad));
        EXPECT_NE(WaitForScene<TttLobbyScene>(), nullptr) << bad.boardSize;
    }
    // Going to the game scene without any setup has to end in the lobby too.
    app_.Window()->GoToScene(SceneID::SceneTicTacToeGame);
    EXPECT_NE(WaitForScene<TttLobbyScene>(), nullptr);
    // The size is playable, only the robot is not offered on it, so the board opens for two
    // players and the second name follows.
    ASSERT_TRUE(OpenBoard(6, true));
    EXPECT_FALSE(Runtime().VsRobot());
    EXPECT_EQ(Runtime().playerStates()->NamePlayer2()->text, "Player2");
}

TEST_F(TttScreensTest, ARobotWinShowsBadgeTwoAndHomeLeadsToTheTttLobbyThenTheCardLobby) {
    ASSERT_TRUE(OpenBoard(3, true));
    EXPECT_EQ(Runtime().playerStates()->NamePlayer2()->text, "Robot");
    DlgTttGameResult* dialog = nullptr;
    // The human's lowest-cell play does not lose every time, so games are replayed until the robot
    // wins, eight at most. Leaving the loop there keeps that game's dialog open for the checks
    // below.
    for (int game = 0; game < 8; ++game) {
        // Set again before each game, so that the robot plays without random moves in the replays
        // as well.
        Runtime().Robot().randomMovePercent = 0;
        PlayLowestAgainstRobot();
        dialog = WaitForResult();
        ASSERT_NE(dialog, nullptr);
        if (Model().winner == TttPlayer::Player2) break;
        dialog->OnReplayClick();
        ASSERT_TRUE(app_.RunUntil([] { return Runtime().TurnRunning(); }, 3));
        app_.RunFor(0.6);
    }
    ASSERT_EQ(Model().winner, TttPlayer::Player2);
    auto* win = dynamic_cast<DlgTttGameResultWin*>(dialog);
    ASSERT_NE(win, nullptr);
    // Exactly one, because the loop stops at the robot's first win.
    EXPECT_EQ(AnalyticsCount("TTTWinVsRobot_3_Player2"), 1);
    // A missing sprite has to stop the test here, since the next line reads its name.
    ASSERT_TRUE(win->Badge()->sprite);
    EXPECT_EQ(win->Badge()->sprite->Name(), "Result_Player2");

    // Home: the tic-tac-toe lobby, whatever the interstitials do; its Back: the card lobby.
    ASSERT_TRUE(Tap(FindInSubtree(win->GetNode(), "ImageHome")));
    TttLobbyScene* lobby = WaitForScene<TttLobbyScene>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(Tap(FindInSubtree(lobby->GetNode(), "ImageBack")));
    EXPECT_NE(WaitForScene<LobbyScene>(), nullptr);
}

// The whole road by taps: the card lobby's entrance, a robot game with a paid undo to its
// result, a replay, home, and an 11 x 11 two-player game to a win.
TEST_F(TttScreensTest, FromTheCardLobbyToARobotGameAndAnElevenBoardWin) {
    MarkUnlocksSeen();
    app_.Window()->GoToScene(SceneID::SceneLobby);
    LobbyScene* cards = WaitForScene<LobbyScene>();
    ASSERT_NE(cards, nullptr);
    app_.RunFor(1);
    engine::Node* entrance = FindInSubtree(cards->GetNode(), "TTTEntrance");
    ASSERT_NE(entrance, nullptr);
    ASSERT_TRUE(entrance->ActiveInHierarchy());
    ASSERT_TRUE(Tap(entrance));
    TttLobbyScene* lobby = WaitForScene<TttLobbyScene>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(AnalyticsCount("TTTLobbyEntrance"), 1);

    // Loaded while still in the lobby, because waiting for a video can take up to 200 s and the
    // undo button is tapped soon after the first moves.
    ASSERT_TRUE(MakeVideoReady());
    ASSERT_TRUE(Tap(FindInSubtree(lobby->GetNode(), "ImagePlayerVsComputer")));
    ASSERT_NE(WaitForScene<TttGameScene>(), nullptr);
    ASSERT_TRUE(
        app_.RunUntil([] { return TttGameRuntime::Instance() && Runtime().TurnRunning(); }, 5));
    EXPECT_EQ(AnalyticsCount("TTTVsComputer_3"), 1);
    // One move each, then the paid undo takes both back.
    ASSERT_TRUE(WaitForHumanTurn());
    // Counted after a possible robot opening, so the undo has to bring the board back to this
    // number and not to nine.
    const int before = Model().emptyCount;
    int cell = 0;
    while (!Model().CanPlace(cell)) ++cell;
    ASSERT_TRUE(TapCell(cell));
    ASSERT_TRUE(WaitForHumanTurn());
    // Goes through the real button, so the button must be enabled and reachable by a tap, not
    // merely its handler working.
    ASSERT_TRUE(Tap(&Runtime().undoManager()->UndoButton()->GetNode()));
    // The loop of the app itself is needed again, as the video pauses everything but its own
    // timer.
    ASSERT_TRUE(RunLoopUntil([&] { return Model().emptyCount == before; }, 30));
    app_.RunFor(0.6);
    PlayLowestAgainstRobot();
    DlgTttGameResult* result = WaitForResult();
    ASSERT_NE(result, nullptr);
    const int games = Runtime().GamesStarted();
    ASSERT_TRUE(Tap(FindInSubtree(result->GetNode(), "ImageReplay")));
    ASSERT_TRUE(app_.RunUntil([&] { return Runtime().GamesStarted() == games + 1; }, 3));
    app_.RunFor(1);
    PlayLowestAgainstRobot();
    result = WaitForResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Tap(FindInSubtree(result->GetNode(), "ImageHome")));
    lobby = WaitForScene<TttLobbyScene>();
    ASSERT_NE(lobby, nullptr);

    // Three taps lead from 3 over 6 and 9 to 11.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(FindInSubtree(lobby->GetNode(), "Right")));
    ASSERT_TRUE(Tap(FindInSubtree(lobby->GetNode(), "ImagePlayerVsPlayer")));
    ASSERT_NE(WaitForScene<TttGameScene>(), nullptr);
    // The longer limit allows for the 121 cells, which are made one per frame before the first
    // turn.
    ASSERT_TRUE(
        app_.RunUntil([] { return TttGameRuntime::Instance() && Runtime().TurnRunning(); }, 10));
    EXPECT_EQ(Model().boardSize, 11);
    const TttPlayer first = Model().currentPlayer;
    // Cells 60 to 65 are row 5, columns 5 to 10, six in a row up to the right edge. The other
    // player gets only five in the top row, one short of a win.
    Play({60, 61, 62, 63, 64, 65}, {0, 1, 2, 3, 4});
    EXPECT_EQ(Model().winner, first);
    EXPECT_NE(dynamic_cast<DlgTttGameResultWin*>(WaitForResult()), nullptr);
}

// Turns drawing on, without which there would be nothing to save as a picture.
class TttPictures : public TttScreensTest {
protected:
    TttPictures() : TttScreensTest(true) {}
};

TEST_F(TttPictures, EveryScreen) {
    TttLobbyScene* lobby = OpenTttLobby();
    ASSERT_NE(lobby, nullptr);
    Picture("ttt_lobby_3x3.png");
    for (int i = 0; i < 3; ++i) lobby->OnRightClick();
    app_.RunFor(0.1);
    Picture("ttt_lobby_11x11.png");

    // Entry b of both lists belongs to sizes[b]. No player gets more than three marks on the
    // larger boards, below their win lengths of 4, 5 and 6, so the pictures show games still
    // running.
    const std::vector<std::vector<int>> firstMoves = {
        {4, 0, 8}, {14, 15, 21}, {40, 41, 31}, {60, 61, 49}};
    const std::vector<std::vector<int>> secondMoves = {{1, 2}, {20, 8}, {30, 50}, {50, 71}};
    const int sizes[] = {3, 6, 9, 11};
    for (int b = 0; b < 4; ++b) {
        ASSERT_TRUE(OpenBoard(sizes[b], b == 0));
        if (b == 0) {
            // Against the robot: a move each, the player's turn again.
            ASSERT_TRUE(WaitForHumanTurn());
            // The centre, unless the robot opened there; cell 0 is then free, as only one mark is
            // down.
            ASSERT_TRUE(TapCell(Model().CanPlace(4) ? 4 : 0));
            ASSERT_TRUE(WaitForHumanTurn());
            Picture("ttt_game_3x3_robot.png");
            continue;
        }
        Play(firstMoves[b], secondMoves[b]);
        app_.RunFor(0.1);
        Picture("ttt_game_" + std::to_string(sizes[b]) + "x" + std::to_string(sizes[b]) + ".png");
    }

    struct Line {
        std::string name;
        std::vector<int> first, second;
    };
    // One line for each direction. The first mover completes it with the fifth mark, while the
    // second has only two.
    const std::vector<Line> lines = {{"row", {3, 4, 5}, {0, 1}},
                                     {"column", {1, 4, 7}, {0, 2}},
                                     {"falling", {0, 4, 8}, {1, 2}},
                                     {"rising", {2, 4, 6}, {0, 1}}};
    for (const Line& line : lines) {
        ASSERT_TRUE(OpenBoard(3, false));
        Play(line.first, line.second);
        // The last tap's gap has let the line grow; the dialog comes after its wait.
        ASSERT_TRUE(Runtime().GameOverRunning());
        // The picture has to be taken before the dialog opens and covers the line.
        ASSERT_EQ(DialogManager::Instance()->DialogAlreadyOpened<DlgTttGameResultWin>(), nullptr);
        Picture("ttt_line_" + line.name + ".png");
    }
    // Still the game of the last line, whose win dialog opens after its wait.
    ASSERT_NE(WaitForResult(), nullptr);
    Picture("ttt_result_win.png");
    ASSERT_TRUE(OpenBoard(3, false));
    // Nine marks without three in a line: O X O / O X X / X O O.
    Play({0, 2, 3, 7, 8}, {1, 4, 5, 6});
    ASSERT_NE(WaitForResult(), nullptr);
    Picture("ttt_result_draw.png");
}

}  // namespace
}  // namespace quillo::testing
