#pragma once

#include "game/tictactoe/model/TttTypes.h"

namespace quillo {

// The argument of the win dialog.
struct TttResultArgs {
    TttPlayer winner = TttPlayer::None;
};

}  // namespace quillo
