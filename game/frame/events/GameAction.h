#pragma once

#include <any>
#include <functional>

namespace quillo {

// The steps of both game tables: 1 to 10 the rummy table's, 11 to 14 the tic-tac-toe board's.
enum class GameActionType : int {
    Idle = 0,
    Start = 1,
    Shuffle = 2,
    MakeBanker = 3,
    Deal = 4,
    CatchAndDrop = 5,
    DiscardFirstCard = 6,
    MakeWildCard = 7,
    AutoSort = 8,
    Declare = 9,
    ForceGameOver = 10,
    TTTGameStart = 11,
    TTTGameTurn = 12,
    TTTGameReplay = 13,
    TTTGameOver = 14,
};

enum class GameActionState : int { None = 0, Doing = 1, Done = 2 };

// One step of a table's flow: the handler does the step's work with the payload, queues the
// step that follows and then finishes the head (GameActionQueue::FinishHead).
struct GameAction {
    using Handler = std::function<void(std::any& payload)>;

    GameActionType actionType = GameActionType::Idle;
    std::any payload;
    GameActionState state = GameActionState::None;
    Handler handler;
};

}  // namespace quillo
