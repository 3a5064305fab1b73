// The board model: placing marks and the win check over every board size and win length.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/tictactoe/model/TttModel.h"

namespace quillo {
namespace {

// A ready two-player board with the win length that belongs to its size. NewBoard is needed
// because a freshly built model refuses every mark.
TttModel Board(int size) {
    TttModel model({size, TttWinSizeFor(size), false});
    model.NewBoard();
    return model;
}

// Marks the given (row, col) cells for the player without any check.
void Put(TttModel& model, TttPlayer player, const std::vector<std::pair<int, int>>& cells) {
    // Writing straight into the board skips PlaceMark, so emptyCount has to be lowered by hand and
    // no win is noticed. Row 1, column 2 on 3 x 3 becomes index 1 * 3 + 2 = 5. A cell must not be
    // listed twice, or the count would drop twice.
    for (auto [r, c] : cells) {
        model.board[r * model.boardSize + c] = model.ValueOf(player);
        --model.emptyCount;
    }
}

// Lets winning cells be compared as a set, whatever order the model collects them in.
std::vector<int> Sorted(std::vector<int> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Size and win length have to fit together: 4 x 4 is no board at all, and 9 x 9 is one but not
// with a win length of 4.
TEST(TttModelTest, SetupsAreCheckedAgainstTheirBoards) {
    EXPECT_TRUE(IsPlayableSetup({3, 3, true}));
    EXPECT_TRUE(IsPlayableSetup({11, 6, false}));
    EXPECT_FALSE(IsPlayableSetup({4, 3, false}));
    EXPECT_FALSE(IsPlayableSetup({9, 4, false}));
    EXPECT_FALSE(IsPlayableSetup({0, 0, false}));
}

TEST(TttModelTest, NewModelHasNoBoardUntilNewBoard) {
    TttModel model({6, 4, true});
    EXPECT_EQ(model.currentPlayer, TttPlayer::Player0);
    // The setup asked for a robot, yet the model reports none until NewBoard applies the setup.
    EXPECT_FALSE(model.vsRobot);
    EXPECT_FALSE(model.PlaceMark(0));
    model.NewBoard();
    EXPECT_EQ(model.emptyCount, 36);
    EXPECT_TRUE(model.vsRobot);
    EXPECT_EQ(model.player0Mark, "O");
    EXPECT_EQ(model.player2Mark, "X");
}

TEST(TttModelTest, OccupiedAndOutOfRangeCellsChangeNothing) {
    TttModel model = Board(3);
    // False does not mean refused: PlaceMark returns whether the mark wins. This one is placed,
    // which is why the loop below compares the board and the count and not just the result.
    EXPECT_FALSE(model.PlaceMark(4));
    model.currentPlayer = TttPlayer::Player2;
    // One occupied cell and the first index beyond either end of the board.
    for (int cell : {4, -1, 9}) {
        SCOPED_TRACE(cell);
        const auto before = model.board;
        EXPECT_FALSE(model.CanPlace(cell));
        EXPECT_FALSE(model.PlaceMark(cell));
        EXPECT_EQ(model.board, before);
        EXPECT_EQ(model.emptyCount, 8);
    }
    // Still Player0's value, although Player2 tried the same cell.
    EXPECT_EQ(model.board[4], 1);
}

// One position and the mark that decides it. The last cell must not appear among the others, since
// PlaceMark would refuse an occupied cell. The line stays empty where nothing is won.
struct WinCase {
    std::string name;
    int size;
    std::vector<std::pair<int, int>> own;    // Player0's marks before the last one
    std::vector<std::pair<int, int>> other;  // Player2's marks
    std::pair<int, int> last;
    bool wins;
    std::vector<std::pair<int, int>> line;  // the cells reported on a win
};

TEST(TttModelTest, WinCheckTable) {
    // Runs may be longer than needed: on 6 x 6 four win, but a mark that closes a run of six
    // reports all six cells. On 11 x 11 the last mark joins columns 1 to 5 into five, one short of
    // six, with Player2 at both ends.
    const std::vector<WinCase> cases = {
        {"3 row", 3, {{1, 0}, {1, 2}}, {}, {1, 1}, true, {{1, 0}, {1, 1}, {1, 2}}},
        {"3 column", 3, {{0, 2}, {1, 2}}, {}, {2, 2}, true, {{0, 2}, {1, 2}, {2, 2}}},
        {"3 falling", 3, {{0, 0}, {2, 2}}, {}, {1, 1}, true, {{0, 0}, {1, 1}, {2, 2}}},
        {"3 rising corner", 3, {{1, 1}, {0, 2}}, {}, {2, 0}, true, {{0, 2}, {1, 1}, {2, 0}}},
        {"3 broken by other", 3, {{0, 0}}, {{0, 1}}, {0, 2}, false, {}},
        {"3 corner two", 3, {{0, 1}}, {}, {0, 0}, false, {}},
        {"6 run of 4",
         6,
         {{2, 1}, {2, 2}, {2, 3}},
         {},
         {2, 4},
         true,
         {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"6 run of 6",
         6,
         {{3, 0}, {3, 1}, {3, 3}, {3, 4}, {3, 5}},
         {},
         {3, 2},
         true,
         {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}},
        {"6 three only", 6, {{0, 0}, {1, 1}}, {}, {2, 2}, false, {}},
        {"9 column of 5",
         9,
         {{4, 8}, {5, 8}, {6, 8}, {7, 8}},
         {},
         {8, 8},
         true,
         {{4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}}},
        {"9 rising of 5",
         9,
         {{8, 0}, {7, 1}, {5, 3}, {4, 4}},
         {},
         {6, 2},
         true,
         {{4, 4}, {5, 3}, {6, 2}, {7, 1}, {8, 0}}},
        {"11 two+one+two",
         11,
         {{5, 1}, {5, 2}, {5, 4}, {5, 5}},
         {{5, 0}, {5, 6}},
         {5, 3},
         false,
         {}},
        {"11 falling of 6 at the corner",
         11,
         {{6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}},
         {},
         {5, 5},
         true,
         {{5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
        // A row and a column complete at once: the row is reported.
        {"two lines at once",
         3,
         {{0, 0}, {0, 1}, {1, 2}, {2, 2}},
         {},
         {0, 2},
         true,
         {{0, 0}, {0, 1}, {0, 2}}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        TttModel model = Board(c.size);
        Put(model, TttPlayer::Player0, c.own);
        Put(model, TttPlayer::Player2, c.other);
        const int empty = model.emptyCount;
        // Put leaves the current player alone, so this mark is Player0's. The rising case on 9 x 9
        // plays row 6, column 2, index 6 * 9 + 2 = 56.
        EXPECT_EQ(model.PlaceMark(c.last.first * c.size + c.last.second), c.wins);
        EXPECT_EQ(model.emptyCount, empty - 1);
        if (!c.wins) continue;
        std::vector<int> line;
        for (auto [r, col] : c.line) line.push_back(r * c.size + col);
        EXPECT_EQ(Sorted(model.winCells), Sorted(line));
    }
}

// The counterpart of the table's five-mark row: with column 0 or column 6 added, the mark in
// column 3 completes 0 to 5 or 1 to 6, exactly the six needed.
TEST(TttModelTest, OneMoreMarkBesideTheJoinedRunsWinsOnEleven) {
    for (int extra : {0, 6}) {
        SCOPED_TRACE(extra);
        TttModel model = Board(11);
        Put(model, TttPlayer::Player0, {{5, 1}, {5, 2}, {5, 4}, {5, 5}, {5, extra}});
        EXPECT_TRUE(model.PlaceMark(5 * 11 + 3));
        EXPECT_EQ(model.winCells.size(), 6u);
    }
}

// The top row becomes full, but with the values 1, 1, 2. The check has to compare owners and not
// just occupied cells.
TEST(TttModelTest, TheRightPlayersValueIsPlacedAndWinsAreTheirsOnly) {
    TttModel model = Board(3);
    Put(model, TttPlayer::Player0, {{0, 0}, {0, 1}});
    model.currentPlayer = TttPlayer::Player2;
    EXPECT_FALSE(model.PlaceMark(2));
    EXPECT_EQ(model.board[2], 2);
    EXPECT_EQ(model.winner, TttPlayer::None);
    EXPECT_FALSE(model.isOver);
}

}  // namespace
}  // namespace quillo
