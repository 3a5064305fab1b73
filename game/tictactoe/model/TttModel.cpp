/*
 * Holds the board rules: placing a mark, taking it back and finding a line. PlaceMark writes the
 * cell and passes its position to CheckWin, which has RunThrough count along each direction until
 * one run is long enough. These methods change board and emptyCount together, so that emptyCount
 * stays the number of zero cells.
 */
#include "game/tictactoe/model/TttModel.h"

#include <algorithm>

namespace quillo {

TttModel::TttModel(TttGameSetup setup_)
    : boardSize(setup_.boardSize), winLength(setup_.winSize), setup(setup_) {}

void TttModel::NewBoard() {
    board.assign(static_cast<std::size_t>(std::max(0, CellCount())), 0);
    vsRobot = setup.vsRobot;
    emptyCount = static_cast<int>(board.size());
    winCells.clear();
}

bool TttModel::CanPlace(int cellIndex) const {
    return cellIndex >= 0 && cellIndex < static_cast<int>(board.size()) && board[cellIndex] == 0;
}

bool TttModel::PlaceMark(int cellIndex) {
    if (!CanPlace(cellIndex)) return false;
    const int value = ValueOf(currentPlayer);
    --emptyCount;
    board[cellIndex] = value;
    // Cells are numbered row by row: on a board of size 3, cell 7 is row 2, column 1.
    return CheckWin(cellIndex / boardSize, cellIndex % boardSize, value);
}

void TttModel::ClearCell(int cellIndex) {
    // An already empty cell is left alone, or a second clear would raise emptyCount too far.
    if (cellIndex < 0 || cellIndex >= static_cast<int>(board.size()) || board[cellIndex] == 0)
        return;
    board[cellIndex] = 0;
    ++emptyCount;
}

int TttModel::RunThrough(int row, int col, int value, int dr, int dc) {
    // Each direction starts afresh, so winCells never mixes two lines.
    winCells.clear();
    winCells.push_back(row * boardSize + col);
    int count = 1;
    for (int side : {-1, 1}) {
        int r = row + side * dr;
        int c = col + side * dc;
        while (r >= 0 && r < boardSize && c >= 0 && c < boardSize &&
               board[r * boardSize + c] == value) {
            winCells.push_back(r * boardSize + c);
            ++count;
            r += side * dr;
            c += side * dc;
        }
    }
    return count;
}

bool TttModel::CheckWin(int row, int col, int value) {
    if (row < 0 || col < 0 || row >= boardSize || col >= boardSize ||
        static_cast<int>(board.size()) != CellCount())
        return false;
    // Left then right; above then below; down-left then up-right; up-left then down-right.
    constexpr int kLines[4][2] = {{0, 1}, {1, 0}, {-1, 1}, {1, 1}};
    // Longer runs count too: a mark joining two and three of its kind makes 6, which passes a
    // winLength of 4, and winCells then holds all 6.
    for (const auto& line : kLines)
        if (RunThrough(row, col, value, line[0], line[1]) >= winLength) return true;
    return false;
}

}  // namespace quillo
