/*
 * Picks the robot's cell by trying marks on the caller's model and taking them back. ChooseMove
 * runs Minimax from depth 1, which asks TryOpeningMove first and otherwise recurses with the turn
 * switched. searchScore carries a level's result to the one above, and chosenMove ends as the top
 * level's choice. After that a random draw may replace the found move.
 */
#include "game/tictactoe/model/Ttt3Ai.h"

#include <limits>
#include <vector>

namespace quillo {

Ttt3Ai::Ttt3Ai(RandomRange random) : random_(std::move(random)) {}

void Ttt3Ai::Reset() {
    chosenMove = 0;
    searchScore = 0;
}

int Ttt3Ai::RandomCorner() {
    constexpr int kCorners[4] = {0, 6, 2, 8};
    return kCorners[random_(0, 3)];
}

bool Ttt3Ai::TryOpeningMove(const TttModel& model) {
    if (model.emptyCount <= 0) {
        searchScore = 0;
        return true;
    }
    if (model.emptyCount == 9) {
        chosenMove = RandomCorner();
        return true;
    }
    // With one mark placed, the centre is taken if free; if not, it holds that mark and so all
    // four corners are empty.
    if (model.emptyCount == 8) {
        chosenMove = model.board[4] == 0 ? 4 : RandomCorner();
        return true;
    }
    return false;
}

void Ttt3Ai::Minimax(TttModel& model, int depth) {
    if (TryOpeningMove(model)) return;
    // Each level keeps its own best so far: the levels below overwrite the shared results.
    const bool maximising = model.currentPlayer == TttPlayer::Player0;
    int bestScore = maximising ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    int bestIndex = -1;
    const int cells = model.CellCount();
    for (int field = 0; field < cells; ++field) {
        if (model.board[field] != 0) continue;
        int score = 0;
        bool endLevel = false;
        if (model.PlaceMark(field)) {
            // Depth makes quick wins and slow losses better: Player0 winning at depth 1 scores 9,
            // at depth 3 scores 7, and a draw stays 0.
            score = maximising ? 10 - depth : depth - 10;
            endLevel = true;
        } else if (model.emptyCount > 0) {
            const TttPlayer mover = model.currentPlayer;
            model.currentPlayer = TttOther(mover);
            Minimax(model, depth + 1);
            score = searchScore;
            model.currentPlayer = mover;
        }
        if (maximising ? score > bestScore : score < bestScore) {
            bestScore = score;
            bestIndex = field;
        }
        model.ClearCell(field);
        // No other cell can beat a win at this depth, since deeper lines score closer to 0.
        if (endLevel) break;
    }
    searchScore = bestScore;
    chosenMove = bestIndex;
}

int Ttt3Ai::ChooseMove(TttModel& model) {
    if (model.boardSize != 3 || model.CellCount() != static_cast<int>(model.board.size()) ||
        model.emptyCount <= 0)
        return -1;
    Minimax(model, 1);
    // A randomMovePercent of 40 accepts draws 0 to 39, and 0 accepts none. The random cell may
    // happen to be the searched one.
    if (random_(0, 99) < randomMovePercent) {
        std::vector<int> empty;
        for (int i = 0; i < model.CellCount(); ++i)
            if (model.board[i] == 0) empty.push_back(i);
        chosenMove =
            empty[static_cast<std::size_t>(random_(0, static_cast<int>(empty.size()) - 1))];
    }
    return model.CanPlace(chosenMove) ? chosenMove : -1;
}

}  // namespace quillo
