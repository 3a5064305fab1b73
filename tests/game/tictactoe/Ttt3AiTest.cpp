// The robot of the 3 x 3 board: its openings, its search against a plain full minimax, and
// that it never loses once its random moves are off.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <vector>

#include "game/tictactoe/model/Ttt3Ai.h"

namespace quillo {
namespace {

// A robot whose random replacement is off and whose corner draw is fixed or seeded.
struct Robot {
    // The draw function captures this and reads corner and engine, which are declared after ai. It
    // may therefore only be called once the Robot is complete, and a Robot must not be copied or
    // moved, or the function would still point at the old one.
    explicit Robot(int fixedCorner = -1)
        : ai([this](int lo, int hi) {
              // A draw with an upper bound of 3 is the choice among the four corners. Only that
              // one is fixed; index 3 gives cell 8, as the test of the first answer shows.
              if (hi == 3 && corner >= 0) return corner;
              return std::uniform_int_distribution<int>(lo, hi)(engine);
          }),
          corner(fixedCorner) {
        ai.randomMovePercent = 0;
    }
    Ttt3Ai ai;
    int corner;
    std::mt19937 engine{11};
};

TttModel Position(const std::vector<int>& player0, const std::vector<int>& player2,
                  TttPlayer toMove = TttPlayer::Player2) {
    TttModel model({3, 3, true});
    model.NewBoard();
    for (int c : player0) model.board[c] = 1;
    for (int c : player2) model.board[c] = 2;
    // The two lists must not share a cell, because the count of empty cells is simply 9 less both
    // sizes.
    model.emptyCount = 9 - static_cast<int>(player0.size() + player2.size());
    model.currentPlayer = toMove;
    return model;
}

TEST(Ttt3AiTest, OpensInTheCornersAboutEqually) {
    // One robot serves all draws so that its engine moves on. A new one for each turn would start
    // from the same seed and repeat a single corner.
    Robot robot;
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) {
        TttModel model = Position({}, {});
        ++counts[robot.ai.ChooseMove(model)];
    }
    ASSERT_EQ(counts.size(), 4u);
    // The spread for 4000 draws at one in four is about 27, so 120 leaves more than four times
    // that and does not depend on how the library maps the engine's numbers.
    for (int corner : {0, 2, 6, 8}) EXPECT_NEAR(counts[corner], 1000, 120) << corner;
}

TEST(Ttt3AiTest, AnswersTheFirstMarkWithTheCentreOrACorner) {
    for (int first = 0; first < 9; ++first) {
        SCOPED_TRACE(first);
        Robot robot(3);
        TttModel model = Position({first}, {});
        EXPECT_EQ(robot.ai.ChooseMove(model), first == 4 ? 8 : 4);
    }
}

TEST(Ttt3AiTest, TakesTheLowestWinThenBlocks) {
    struct Case {
        std::vector<int> player0, player2;
        int expected;
    };
    const Case cases[] = {
        {{0, 1, 8}, {2, 3, 4}, 5},  // wins at 5 and 6: the lower one
        {{1, 3, 5}, {0, 4}, 8},     // the win beats the lower cells
        {{0, 1}, {4}, 2},           // blocks the row
        {{2, 4}, {0}, 6},           // blocks the rising diagonal
    };
    for (const Case& c : cases) {
        Robot robot;
        TttModel model = Position(c.player0, c.player2);
        const auto before = model.board;
        EXPECT_EQ(robot.ai.ChooseMove(model), c.expected);
        // The search is given the real model, so any marks it tries must be taken back. Board,
        // empty count and player to move have to come out as they went in.
        EXPECT_EQ(model.board, before);
        EXPECT_EQ(model.emptyCount, 9 - static_cast<int>(c.player0.size() + c.player2.size()));
        EXPECT_EQ(model.currentPlayer, TttPlayer::Player2);
    }
}

// Full minimax without pruning: from Player0's side, a line at depth d is worth 10 - d.
int Value(std::array<int, 9>& b, int mover, int depth) {
    static constexpr int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                         {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    // The start values lie outside all real scores, which stay between -9 and 9, so the first move
    // tried always replaces them.
    int best = mover == 1 ? -100 : 100;
    bool any = false;
    for (int i = 0; i < 9; ++i) {
        if (b[i] != 0) continue;
        any = true;
        b[i] = mover;
        bool line = false;
        for (const auto& l : kLines)
            line = line || (b[l[0]] == mover && b[l[1]] == mover && b[l[2]] == mover);
        // Quicker wins weigh more: a line by Player0 at depth 2 gives 8, at depth 4 only 6, and
        // Player2 gets the same with the sign turned. Only the mover's lines are tested, so the
        // board must have no line on entry. 3 - mover swaps 1 and 2.
        const int score =
            line ? (mover == 1 ? 10 - depth : depth - 10) : Value(b, 3 - mover, depth + 1);
        b[i] = 0;
        best = mover == 1 ? std::max(best, score) : std::min(best, score);
    }
    // No empty cell was found, so the board is full without a line and the game is a draw.
    return any ? best : 0;
}

// Every position the robot can meet with 7 or fewer empty cells and no line yet.
TEST(Ttt3AiTest, ChoosesTheLowestCellOfTheBestScoreEverywhere) {
    int positions = 0;
    // 19683 is 3 to the 9th, so the base 3 digits of code run through all fillings of the nine
    // cells with empty, 1 or 2.
    for (int code = 0; code < 19683; ++code) {
        std::array<int, 9> b{};
        int n0 = 0, n2 = 0;
        for (int i = 0, c = code; i < 9; ++i, c /= 3) {
            b[i] = c % 3;
            n0 += b[i] == 1;
            n2 += b[i] == 2;
        }
        // Player2 is to move, so Player0 has as many marks or one more: 1 and 1 or 2 and 1 pass, 1
        // and 2 does not. Full boards and those with fewer than two marks are left out.
        if (n0 + n2 < 2 || n0 + n2 == 9 || (n0 != n2 && n0 != n2 + 1)) continue;
        std::vector<int> p0, p2;
        for (int i = 0; i < 9; ++i) {
            if (b[i] == 1) p0.push_back(i);
            if (b[i] == 2) p2.push_back(i);
        }
        TttModel probe = Position(p0, p2);
        bool decided = false;
        for (int i = 0; i < 9 && !decided; ++i)
            if (b[i] != 0) decided = probe.CheckWin(i / 3, i % 3, b[i]);
        if (decided) continue;
        int bestScore = 100, bestCell = -1;
        for (int i = 0; i < 9; ++i) {
            if (b[i] != 0) continue;
            b[i] = 2;
            TttModel after = Position(p0, p2);
            after.board[i] = 2;
            // The robot's own move is depth 1, so winning at once scores 1 - 10 = -9. Otherwise
            // Player0 answers at depth 2.
            const int score = after.CheckWin(i / 3, i % 3, 2) ? 1 - 10 : Value(b, 1, 2);
            b[i] = 0;
            // Lower is better for Player2, and the strict comparison keeps the first cell on a
            // tie, which is the lowest one the robot is expected to choose.
            if (score < bestScore) bestScore = score, bestCell = i;
        }
        Robot robot;
        TttModel model = Position(p0, p2);
        ASSERT_EQ(robot.ai.ChooseMove(model), bestCell) << "position " << code;
        EXPECT_EQ(robot.ai.searchScore, bestScore) << "position " << code;
        ++positions;
    }
    // Guards the loop itself: if the filters above skipped nearly everything, the checks would
    // pass without testing much.
    EXPECT_GT(positions, 1000);
}

// Plays every line of the human against the robot, both first, every opening corner.
int HumanWins(TttModel& model, int corner) {
    // Counts 1 only for a finished game won by Player0; draws and robot wins add 0.
    if (model.isOver || model.emptyCount == 0) return model.winner == TttPlayer::Player0;
    if (model.currentPlayer == TttPlayer::Player2) {
        Robot robot(corner);
        const int move = robot.ai.ChooseMove(model);
        TttModel next = model;
        // PlaceMark reports a completed line, and the end of the game is recorded here, so the
        // next call stops at it. Each branch works on its own copy, so nothing has to be undone.
        if (next.PlaceMark(move)) next.isOver = true, next.winner = TttPlayer::Player2;
        next.currentPlayer = TttPlayer::Player0;
        return HumanWins(next, corner);
    }
    int wins = 0;
    for (int i = 0; i < 9; ++i) {
        // The human tries every free cell while the robot has one reply, so the sum covers all
        // games a human could play against it.
        if (!model.CanPlace(i)) continue;
        TttModel next = model;
        if (next.PlaceMark(i)) next.isOver = true, next.winner = TttPlayer::Player0;
        next.currentPlayer = TttPlayer::Player2;
        wins += HumanWins(next, corner);
    }
    return wins;
}

TEST(Ttt3AiTest, NeverLosesWithoutRandomMoves) {
    for (int corner = 0; corner < 4; ++corner) {
        for (TttPlayer first : {TttPlayer::Player0, TttPlayer::Player2}) {
            TttModel model = Position({}, {}, first);
            EXPECT_EQ(HumanWins(model, corner), 0) << corner;
        }
    }
}

TEST(Ttt3AiTest, RandomMovesGoToEmptyCellsAndLargerBoardsAreRefused) {
    int draws = 0;
    // The first draw is the percentage and gives 0, which selects a random move. The second
    // returns its upper bound and so picks the last empty cell.
    Ttt3Ai ai([&](int, int hi) { return ++draws == 1 ? 0 : hi; });
    TttModel model = Position({0, 4}, {8});
    // Below 40 out of 100: the last of the empty cells 1, 2, 3, 5, 6, 7.
    EXPECT_EQ(ai.ChooseMove(model), 7);
    TttModel large({6, 4, true});
    large.NewBoard();
    EXPECT_EQ(ai.ChooseMove(large), -1);
    // Five and four marks fill all nine cells, so there is no move to give and the answer is -1,
    // as for a board of another size.
    TttModel full = Position({0, 1, 5, 6, 8}, {2, 3, 4, 7});
    EXPECT_EQ(ai.ChooseMove(full), -1);
}

}  // namespace
}  // namespace quillo
