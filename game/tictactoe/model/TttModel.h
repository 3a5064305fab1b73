#pragma once

#include <string>
#include <vector>

#include "game/tictactoe/model/TttTypes.h"

namespace quillo {

// The plain state of one game. The board exists from NewBoard on; until then every cell is out
// of range. A replay makes a new model.
class TttModel {
public:
    explicit TttModel(TttGameSetup setup);

    // A cleared board of boardSize x boardSize; called at every game start.
    void NewBoard();

    // Whether a mark may go there: on the board and empty.
    bool CanPlace(int cellIndex) const;
    // Marks the cell for currentPlayer and tells whether that completes a line. An occupied or
    // out-of-range cell changes nothing and gives false. Turn, winner and end stay with the
    // caller.
    bool PlaceMark(int cellIndex);
    // Empties a marked cell again (an undo, or the robot's trial marks).
    void ClearCell(int cellIndex);
    // The four lines through (row, col) in the order horizontal, vertical, rising, falling;
    // winCells holds the first line that reaches winLength, else the falling diagonal's run.
    bool CheckWin(int row, int col, int value);

    int CellCount() const { return boardSize * boardSize; }
    int ValueOf(TttPlayer player) const { return player == TttPlayer::Player0 ? 1 : 2; }

    std::vector<int> board;
    int emptyCount = 0;
    int boardSize = 0;
    int winLength = 0;
    TttPlayer currentPlayer = TttPlayer::Player0;
    TttPlayer winner = TttPlayer::None;
    bool isOver = false;
    TttGameSetup setup;
    bool vsRobot = false;
    std::string player0Mark = "O";
    std::string player2Mark = "X";
    std::vector<int> winCells;

private:
    // Counts the run from (row, col) on both sides of direction (dr, dc), collecting its cells.
    int RunThrough(int row, int col, int value, int dr, int dc);
};

}  // namespace quillo
