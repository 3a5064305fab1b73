#pragma once

#include <functional>

#include "game/tictactoe/model/TttModel.h"

namespace quillo {

// The robot of the 3 x 3 board: opening rules, then a full minimax search over the live model
// (its trial marks are cleared again), then, 40 % of the time, a random empty cell instead so
// that it can be beaten. Scores are from Player0's side: a line by Player0 at depth d is 10 - d,
// one by Player2 is d - 10. Pure logic; the game flow places the chosen mark.
class Ttt3Ai {
public:
    // Uniform over both ends.
    using RandomRange = std::function<int(int lo, int hi)>;

    static constexpr int kRandomMovePercent = 40;

    explicit Ttt3Ai(RandomRange random);

    void Reset();

    // The robot's move for the model's current player, or -1 when the board is full or not a
    // 3 x 3 board (the search would not end on a larger one). The model is left as it was.
    int ChooseMove(TttModel& model);

    // The opening rules; true when they decided (no search runs).
    bool TryOpeningMove(const TttModel& model);
    // One level of the search; its result lands in chosenMove and searchScore.
    void Minimax(TttModel& model, int depth);

    // Percent of moves replaced by a random empty cell; tests turn it off.
    int randomMovePercent = kRandomMovePercent;
    int chosenMove = 0;
    int searchScore = 0;

private:
    int RandomCorner();

    RandomRange random_;
};

}  // namespace quillo
