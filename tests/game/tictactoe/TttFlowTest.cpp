// The tic-tac-toe board on the headless app: the board's layout, the random first mover, turns,
// the win line, undo through the rewarded video, game over, replay and the result dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TttAppFixture.h"
#include "engine/ui/Image.h"
#include "game/data/GamePrefs.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/LobbyScene.h"
#include "game/services/RewardAdBehaviour.h"
#include "game/tictactoe/DlgTttGameResult.h"
#include "game/tictactoe/TttCellsManager.h"
#include "game/tictactoe/TttLobbyScene.h"
#include "game/tictactoe/TttUndoManager.h"

namespace quillo::testing {
namespace {

// Gives null both before a dialog manager exists and while no such dialog is open, so it can be
// polled from the first frame on.
template <class T>
T* Open() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs ? dialogs->DialogAlreadyOpened<T>() : nullptr;
}

// Searches the whole subtree of the pop parent, not only its direct children. A missing window or
// pop parent counts as 0, the value Replay waits for.
int DialogsUnderPop() {
    WindowManager* window = WindowManager::Instance();
    engine::Node* pop = window ? window->popParent.Get() : nullptr;
    return pop ? static_cast<int>(pop->GetComponentsInChildren<DlgTttGameResult>(true).size()) : 0;
}

// Cells are indexed row by row from the top left. The at() throws on an index outside the board
// instead of reading past it.
engine::Vector3 CellAt(int index) {
    return TttGameRuntime::Instance()->Cells().at(index)->GetNode().Rect().LocalPosition();
}

class TttFlowTest : public TttAppTest {
protected:
    // Plays the two lists of cells in turn, the first mover's list first, and waits for the end.
    void PlayTwoPlayers(const std::vector<int>& first, const std::vector<int>& second) {
        // Even turns take from the first list and odd turns from the second, so {0, 1, 2} and {3,
        // 4} are played 0, 3, 1, 4, 2. The first list must therefore be as long as the second or
        // one longer, or i / 2 would run past its end.
        for (std::size_t i = 0; i < first.size() + second.size(); ++i) {
            const std::vector<int>& cells = i % 2 == 0 ? first : second;
            ASSERT_TRUE(WaitForHumanTurn());
            ASSERT_TRUE(TapCell(cells[i / 2])) << "cell " << cells[i / 2];
        }
        // The last cell of the lists has to end the game, by a line or by a full board; lists that
        // stop earlier fail here.
        ASSERT_TRUE(app_.RunUntil([] { return Runtime().GameOverRunning(); }, 2));
    }
    // The result dialog of the ended game once the line and the interstitial are done.
    DlgTttGameResult* WaitForResult() {
        // The poll rewrites this pointer on each pass, the win dialog looked up before the draw
        // dialog. If neither opens within the 5 s it is still null, which the callers check before
        // they use it.
        DlgTttGameResult* dialog = nullptr;
        app_.RunUntil(
            [&] {
                dialog = Open<DlgTttGameResultWin>();
                if (!dialog) dialog = Open<DlgTttGameResultDraw>();
                return dialog && dialog->HasStarted();
            },
            5);
        return dialog;
    }
    void Replay() {
        DlgTttGameResult* dialog = WaitForResult();
        ASSERT_NE(dialog, nullptr);
        // The count is taken before the click, so the wait below cannot be satisfied by the game
        // that has just ended.
        const int games = Runtime().GamesStarted();
        dialog->OnReplayClick();
        ASSERT_TRUE(app_.RunUntil(
            [&] { return Runtime().GamesStarted() == games + 1 && Runtime().TurnRunning(); }, 3));
        // The dialog's close animation covers the board until it is gone.
        ASSERT_TRUE(app_.RunUntil([] { return DialogsUnderPop() == 0; }, 3));
    }
    // The robot's turn ended by a robot without random moves, when it was due.
    void QuietRobot() { Runtime().Robot().randomMovePercent = 0; }
};

// On 3 x 3 the cell centres lie 222 apart around the origin, with y falling as the row grows.
// Index 5 is row 1, column 2: x = -222 + 444 = 222, y = 222 - 222 = 0, name Cell1_2.
TEST_F(TttFlowTest, CellsAreCentredAndTheFirstGameWaitsForTheLastCell) {
    ASSERT_TRUE(OpenBoard(3, false));
    for (int i = 0; i < 9; ++i) {
        const engine::Vector3 p = CellAt(i);
        EXPECT_FLOAT_EQ(p.x, -222.0f + 222.0f * (i % 3)) << i;
        EXPECT_FLOAT_EQ(p.y, 222.0f - 222.0f * (i / 3)) << i;
        EXPECT_EQ(Runtime().Cells()[i]->GetNode().Name(),
                  "Cell" + std::to_string(i / 3) + "_" + std::to_string(i % 3));
    }
    ASSERT_TRUE(OpenBoard(6, false));
    // An even board has no cell in the middle: the centres are 110 apart, starting half a step
    // (55) either side of zero. Index c * 6 is the first cell of row c, and its y is the negated
    // column position because rows go down.
    const float six[] = {-275, -165, -55, 55, 165, 275};
    for (int c = 0; c < 6; ++c) {
        EXPECT_FLOAT_EQ(CellAt(c).x, six[c]);
        EXPECT_FLOAT_EQ(CellAt(c * 6).y, -six[c]);
    }

    // 11 x 11: one cell a frame; the game starts only once all 121 exist.
    engine::Handle<TttGameRuntime> old(TttGameRuntime::Instance());
    // The scene is opened by hand because OpenBoard also waits for a running turn, and the frames
    // counted below would already have passed by then.
    app_.Window()->GoToScene(SceneID::SceneTicTacToeGame,
                             std::make_shared<TttGameSetup>(TttGameSetup{11, 6, false}));
    ASSERT_TRUE(app_.RunUntilRealTime(
        [&] { return TttGameRuntime::Instance() && !old && Runtime().HasStarted(); }, 10));
    // Steps single frames so they can be counted. The limit of 400 turns a game that does not
    // start into a failed check instead of an endless loop.
    int frames = 0;
    while (Runtime().GamesStarted() == 0 && frames < 400) {
        app_.Host().Step(TableApp::kFrame);
        ++frames;
    }
    EXPECT_EQ(Runtime().Cells().size(), 121u);
    EXPECT_GE(frames, 121);
    // The distance between the first and last centre of the top row plus one cell gives the board
    // from edge to edge: ten steps of 60 plus a cell of 56 make 656.
    const float span = CellAt(10).x - CellAt(0).x + TttCellsManager::CellSizeFor(11);
    EXPECT_FLOAT_EQ(span, 656);
}

// Opens sixteen boards and counts who moves first. With a fair draw, one given side opens fewer
// than 3 of 16 games with a chance of 137 in 65536, about 0.2 %, so the lower bounds of 3 leave
// room for chance but catch a fixed first mover.
TEST_F(TttFlowTest, TheFirstMoverPlaysOAndTheRobotOpensAboutHalfTheGames) {
    int robotFirst = 0, playerFirst = 0;
    for (int i = 0; i < 16; ++i) {
        const int plays = GamePrefs::Instance().GetTotalPlayCount();
        ASSERT_TRUE(OpenBoard(3, true));
        EXPECT_EQ(GamePrefs::Instance().GetTotalPlayCount(), plays + 1);
        // Taken anew for each board, since every OpenBoard replaces the runtime that holds the
        // model.
        const TttModel& model = Model();
        if (model.currentPlayer == TttPlayer::Player2) {
            ++robotFirst;
            EXPECT_EQ(model.player2Mark, "O");
            // The robot's opening comes by itself, half a second in.
            EXPECT_TRUE(WaitForHumanTurn());
            EXPECT_EQ(model.emptyCount, 8);
        } else {
            ++playerFirst;
            EXPECT_EQ(model.player0Mark, "O");
        }
    }
    EXPECT_GE(robotFirst, 3);
    EXPECT_GE(playerFirst, 3);
}

TEST_F(TttFlowTest, OnlyTheRunningHumanTurnTakesAMark) {
    ASSERT_TRUE(OpenBoard(3, true));
    QuietRobot();
    ASSERT_TRUE(WaitForHumanTurn());
    const int empty = Model().emptyCount;
    // At most the robot's opening is on the board here, so if cell 0 is taken, cell 1 is free.
    const int mine = Model().CanPlace(0) ? 0 : 1;
    ASSERT_TRUE(TapCell(mine));
    ASSERT_TRUE(WaitForHumanTurn());
    // Two cells fewer: the tapped one and the robot's answer, which came before the human's turn
    // ran again.
    EXPECT_EQ(Model().emptyCount, empty - 2);
    for (int i = 0; i < 9; ++i) {
        if (Model().board[i] != 0) {
            EXPECT_FALSE(Runtime().Cells()[i]->Clickable()) << i;
            EXPECT_TRUE(Runtime().Cells()[i]->HasMark()) << i;
        }
    }
    // A marked cell pressed anyway changes nothing.
    Runtime().OnCellClick(*Runtime().Cells()[mine].Get());
    EXPECT_EQ(Model().emptyCount, empty - 2);

    // During the robot's wait a press on another cell is refused before anything is drawn. (The
    // press goes straight to the cell: a finger would also be held back by the button.)
    int free = 0;
    while (!Model().CanPlace(free)) ++free;
    Runtime().OnCellClick(*Runtime().Cells()[free].Get());
    // The accepted press ends the human's turn within the same call; the robot's own turn starts
    // only in later frames.
    EXPECT_FALSE(Runtime().TurnRunning());
    // The cell just marked was the lowest empty one, so the remaining empty cells all lie above
    // it. At most four marks are down by now, which leaves at least five.
    int other = free + 1;
    while (other < 9 && !Model().CanPlace(other)) ++other;
    ASSERT_LT(other, 9);
    Runtime().OnCellClick(*Runtime().Cells()[other].Get());
    EXPECT_EQ(Model().board[other], 0) << "the robot's turn took a human mark";
    // The undo stack holds one entry for each mark on the board, and the refused press must not
    // have added one.
    EXPECT_EQ(static_cast<int>(Runtime().undoManager()->Stack().size()), 9 - Model().emptyCount);
}

TEST_F(TttFlowTest, WinLinesInEveryDirection) {
    struct Case {
        int size;
        std::vector<int> first, second;
        float x, y, rotation, length;
    };
    // Two steps of 222 between the outer centres plus one cell of 216 give 660 along each axis;
    // the factor is the square root of two for the diagonal.
    const float d3 = (444 + 216) * 1.4142135f;
    // Six cells on 11 x 11 span five steps of 60, that is 300, plus one cell of 56.
    const float d11 = (300 + 56) * 1.4142135f;
    // x and y are where the line starts, at the outer edge or corner of its first cell, and the
    // rotation turns it from there. The top row of 3 x 3 starts at x = -222 - 108 = -330. Rising
    // lines start at their lower left end: 10 to 60 on 11 x 11 starts at cell 60, centred on (0,
    // 0), so at (-28, -28).
    const std::vector<Case> cases = {
        {3, {0, 1, 2}, {3, 4}, -330, 222, 0, 660},
        {3, {0, 3, 6}, {1, 2}, -222, 330, -90, 660},
        {3, {0, 4, 8}, {1, 2}, -330, 330, -45, d3},
        {3, {2, 4, 6}, {0, 1}, -330, -330, 45, d3},
        {11, {0, 1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}, -328, 300, 0, 356},
        {11, {0, 11, 22, 33, 44, 55}, {1, 2, 3, 4, 5}, -300, 328, -90, 356},
        {11, {0, 12, 24, 36, 48, 60}, {1, 2, 3, 4, 5}, -328, 328, -45, d11},
        {11, {10, 20, 30, 40, 50, 60}, {0, 1, 2, 3, 4}, -28, -28, 45, d11},
    };
    // A board is opened only when the size changes; the following cases go through Replay, which
    // also shows that a new game hides the old line and disables undo. Cases of one size must
    // therefore stay together in the table.
    int openSize = 0;
    for (const Case& c : cases) {
        // The trace number is the size times 100 plus the last winning cell, 1155 for the column
        // on 11 x 11.
        SCOPED_TRACE(c.size * 100 + c.first.back());
        if (openSize != c.size) {
            ASSERT_TRUE(OpenBoard(c.size, false));
            openSize = c.size;
        } else {
            Replay();
            EXPECT_FALSE(Runtime().Line()->GetNode().ActiveSelf());
            EXPECT_FALSE(Runtime().undoManager()->UndoButton()->interactable());
        }
        // Who moves first is random, so it has to be read before the first tap; the winning list
        // belongs to that player, whoever it is.
        const TttPlayer first = Model().currentPlayer;
        PlayTwoPlayers(c.first, c.second);
        EXPECT_EQ(Model().winner, first);
        EXPECT_FALSE(Runtime().undoManager()->UndoButton()->interactable());
        engine::Node& line = Runtime().Line()->GetNode();
        EXPECT_TRUE(line.ActiveSelf());
        EXPECT_NEAR(line.Rect().LocalPosition().x, c.x, 0.01);
        EXPECT_NEAR(line.Rect().LocalPosition().y, c.y, 0.01);
        EXPECT_FLOAT_EQ(line.Rect().localEulerAngles.z, c.rotation);
        // The thickness for the board size is set through the y scale, while the height in
        // sizeDelta stays 60 on both boards.
        EXPECT_FLOAT_EQ(line.Rect().localScale.y, TttGameRuntime::LineThickness(c.size));
        // The length grows over kLineGrowSeconds, so it is compared only after that time and a
        // small margin.
        app_.RunFor(TttGameRuntime::kLineGrowSeconds + 0.05);
        EXPECT_NEAR(line.Rect().sizeDelta.x, c.length, 0.05);
        EXPECT_FLOAT_EQ(line.Rect().sizeDelta.y, 60);
        // Taps after the end are ignored.
        int free = 0;
        while (!Model().CanPlace(free)) ++free;
        Runtime().OnCellClick(*Runtime().Cells()[free].Get());
        EXPECT_EQ(Model().board[free], 0);
    }
}

TEST_F(TttFlowTest, ALastMarkThatFillsAndWinsIsAWinAndADrawShowsNoLine) {
    ASSERT_TRUE(OpenBoard(3, false));
    // The ninth mark completes the falling diagonal.
    PlayTwoPlayers({1, 3, 5, 7, 4}, {0, 2, 6, 8});
    // Cell 4 is the ninth mark and joins 3 and 5 as well as 1 and 7. The board is full and won at
    // the same moment, and the win has to take precedence over the draw.
    EXPECT_NE(Model().winner, TttPlayer::None);
    EXPECT_EQ(Model().emptyCount, 0);
    EXPECT_NE(dynamic_cast<DlgTttGameResultWin*>(WaitForResult()), nullptr);

    Replay();
    // Leaves O X O / O X X / X O O, a full board with no three alike in a line.
    PlayTwoPlayers({0, 2, 3, 7, 8}, {1, 4, 5, 6});
    EXPECT_EQ(Model().winner, TttPlayer::None);
    EXPECT_FALSE(Runtime().Line()->GetNode().ActiveSelf());
    EXPECT_NE(dynamic_cast<DlgTttGameResultDraw*>(WaitForResult()), nullptr);
    EXPECT_EQ(AnalyticsCount("TTTDraw_VsPlayer_3"), 1);
}

TEST_F(TttFlowTest, ReplayActsOncePerGameOver) {
    ASSERT_TRUE(OpenBoard(3, false));
    PlayTwoPlayers({0, 1, 2}, {3, 4});
    DlgTttGameResult* dialog = WaitForResult();
    ASSERT_NE(dialog, nullptr);
    // Both counters are read before the presses, so exactly one more game and one more play can be
    // demanded afterwards.
    const int games = Runtime().GamesStarted();
    const int plays = GamePrefs::Instance().GetTotalPlayCount();
    // Two presses in one frame, and a stray replay event besides.
    dialog->OnReplayClick();
    dialog->OnReplayClick();
    LumoEventBus::DispatchDeferred<EventID::OnTTTGameReplay>();
    // Gives the deferred event and any surplus game start time to show up before the counts are
    // compared.
    app_.RunFor(1);
    EXPECT_EQ(Runtime().GamesStarted(), games + 1);
    EXPECT_EQ(GamePrefs::Instance().GetTotalPlayCount(), plays + 1);
    EXPECT_EQ(AnalyticsCount("TTTGameStart_3"), games + 1);
    // A replay asked for while a game runs does nothing.
    LumoEventBus::DispatchDeferred<EventID::OnTTTGameReplay>();
    app_.RunFor(0.5);
    EXPECT_EQ(Runtime().GamesStarted(), games + 1);
    EXPECT_TRUE(Runtime().TurnRunning());
}

TEST_F(TttFlowTest, UndoAgainstTheRobot) {
    // The three cases: right after the player's move, during the player's turn, and the
    // robot's own opening; each paid by the video.
    bool sawRobotOpening = false, sawAfterOwnMove = false, sawDuringTurn = false;
    // The first board the robot opens serves the opening case, and all others serve the two
    // remaining cases in turn. Twelve attempts fall short only if the robot opens none of them, 1
    // in 4096 for a fair draw.
    for (int attempt = 0; attempt < 12 && !(sawRobotOpening && sawAfterOwnMove && sawDuringTurn);
         ++attempt) {
        ASSERT_TRUE(OpenBoard(3, true));
        QuietRobot();
        TttUndoManager& undo = *Runtime().undoManager();
        EXPECT_FALSE(undo.UndoButton()->interactable());
        // Must be read before the wait below, after which the current player is the human in
        // either case.
        const bool robotOpened = Model().currentPlayer == TttPlayer::Player2;
        ASSERT_TRUE(WaitForHumanTurn());
        if (robotOpened && !sawRobotOpening) {
            sawRobotOpening = true;
            ASSERT_EQ(undo.Stack().size(), 1u);
            ASSERT_TRUE(MakeVideoReady());
            undo.OnUndoButtonClick();
            // The app is paused while the video shows, so the frames have to go through the host's
            // own loop for the ad to finish and the undo to follow.
            ASSERT_TRUE(RunLoopUntil([&] { return Model().emptyCount == 9; }, 30));
            // The robot opens again.
            ASSERT_TRUE(WaitForHumanTurn());
            EXPECT_EQ(Model().emptyCount, 8);
            continue;
        }
        // This is 9, or 8 when the robot opened and that case has already been seen.
        const int before = Model().emptyCount;
        int cell = 0;
        while (!Model().CanPlace(cell)) ++cell;
        // The video is loaded before the move, because loading can take far longer than the
        // robot's wait.
        ASSERT_TRUE(MakeVideoReady());
        ASSERT_TRUE(WaitForHumanTurn());
        if (!sawAfterOwnMove) {
            // Pressed while the robot waits: only the player's move goes.
            Runtime().OnCellClick(*Runtime().Cells()[cell].Get());
            // Just long enough for the robot's turn to start but not for its move. TapCell would
            // run on for 0.6 s, time enough for the robot to answer.
            app_.RunFor(0.1);
            ASSERT_TRUE(Runtime().TurnRunning());
            undo.OnUndoButtonClick();
            ASSERT_TRUE(RunLoopUntil([&] { return Model().emptyCount == before; }, 30));
            EXPECT_EQ(Model().board[cell], 0);
            EXPECT_FALSE(Runtime().Cells()[cell]->HasMark());
            ASSERT_TRUE(WaitForHumanTurn());
            EXPECT_EQ(Model().currentPlayer, TttPlayer::Player0);
            // The turn came back to the player without a robot move in between.
            EXPECT_EQ(Model().emptyCount, before);
            sawAfterOwnMove = true;
            continue;
        }
        ASSERT_TRUE(TapCell(cell));
        ASSERT_TRUE(WaitForHumanTurn());
        ASSERT_EQ(Model().emptyCount, before - 2);
        undo.OnUndoButtonClick();
        // Undo during the player's own turn takes back two marks, the robot's answer and the
        // player's move before it, so the same player is to move again.
        ASSERT_TRUE(RunLoopUntil([&] { return Model().emptyCount == before; }, 30));
        ASSERT_TRUE(WaitForHumanTurn());
        EXPECT_EQ(Model().board[cell], 0);
        // What stays on the stack is the robot's opening, if there was one: 0 or 1 entries.
        EXPECT_EQ(static_cast<int>(undo.Stack().size()), 9 - before);
        sawDuringTurn = true;
    }
    EXPECT_TRUE(sawRobotOpening && sawAfterOwnMove && sawDuringTurn);
}

TEST_F(TttFlowTest, AnUndoWithoutRewardLeavesTheBoardAndTheRobotStillMoves) {
    // Reopens boards until the human moves first, which makes cell 0 certain to be empty for the
    // press below.
    for (int attempt = 0; attempt < 12; ++attempt) {
        ASSERT_TRUE(OpenBoard(3, true));
        if (Model().currentPlayer == TttPlayer::Player0) break;
    }
    ASSERT_EQ(Model().currentPlayer, TttPlayer::Player0);
    Runtime().OnCellClick(*Runtime().Cells()[0].Get());
    app_.RunFor(0.1);
    ASSERT_TRUE(Runtime().TurnRunning());
    // No video is loaded: the undo is unavailable, the move stays, and the robot still answers.
    ASSERT_FALSE(RewardAdBehaviour::IsRewardAdReady());
    Runtime().undoManager()->OnUndoButtonClick();
    app_.RunFor(0.1);
    // No undo may be left pending after the refusal, and the robot's turn goes on to its move.
    EXPECT_FALSE(Runtime().UndoClicked());
    EXPECT_EQ(Model().board[0], 1);
    EXPECT_TRUE(Runtime().Cells()[0]->HasMark());
    ASSERT_TRUE(WaitForHumanTurn());
    // The kept move and the robot's answer, 9 - 2, with one stack entry for each.
    EXPECT_EQ(Model().emptyCount, 7);
    EXPECT_EQ(Runtime().undoManager()->Stack().size(), 2u);
}

}  // namespace
}  // namespace quillo::testing
