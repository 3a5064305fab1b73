/*
 * Gives the player names, the turn swap and the pairing of board size with win length.
 */
#include "game/tictactoe/model/TttTypes.h"

namespace quillo {

std::string_view TttPlayerName(TttPlayer player) {
    switch (player) {
        case TttPlayer::Player0:
            return "Player0";
        case TttPlayer::Player2:
            return "Player2";
        case TttPlayer::None:
            break;
    }
    return "None";
}

// None also gives Player0, as only Player0 maps to Player2.
TttPlayer TttOther(TttPlayer player) {
    return player == TttPlayer::Player0 ? TttPlayer::Player2 : TttPlayer::Player0;
}

int TttWinSizeFor(int boardSize) {
    switch (boardSize) {
        case 3:
            return 3;
        case 6:
            return 4;
        case 9:
            return 5;
        case 11:
            return 6;
        default:
            return 0;
    }
}

bool IsPlayableSetup(const TttGameSetup& setup) {
    const int win = TttWinSizeFor(setup.boardSize);
    // The test for 0 is needed: an unknown size with winSize 0 would otherwise count as a match.
    return win != 0 && win == setup.winSize;
}

}  // namespace quillo
