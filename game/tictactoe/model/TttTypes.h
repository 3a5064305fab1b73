#pragma once

#include <string_view>

namespace quillo {

// Who holds a cell or the turn. Player2 is the second local player or, against the robot, the
// robot.
enum class TttPlayer : int { None = 0, Player0 = 1, Player2 = 2 };

// "Player0", "Player2" or "None": the names analytics events carry.
std::string_view TttPlayerName(TttPlayer player);
TttPlayer TttOther(TttPlayer player);

// The choice made in the tic-tac-toe lobby, handed to the board scene.
struct TttGameSetup {
    int boardSize = 3;
    int winSize = 3;
    bool vsRobot = false;
};

// The win length that belongs to a board size (3 -> 3, 6 -> 4, 9 -> 5, 11 -> 6); 0 for a size
// the game has no board for.
int TttWinSizeFor(int boardSize);
// A setup the board can be built from: a known board size with its own win length.
bool IsPlayableSetup(const TttGameSetup& setup);

// One placed mark, as the undo stack keeps it.
struct TttUndoData {
    int cellIndex = -1;
    TttPlayer player = TttPlayer::None;

    bool operator==(const TttUndoData&) const = default;
};

}  // namespace quillo
