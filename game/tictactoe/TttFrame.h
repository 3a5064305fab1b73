#pragma once

#include "engine/core/Component.h"

namespace quillo {

// One board choice of the tic-tac-toe lobby's carousel.
class TttFrame final : public engine::Component {
public:
    int boardSize = 3;
    int winSize = 3;
};

}  // namespace quillo
