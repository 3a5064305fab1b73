#pragma once

#include <deque>
#include <memory>

#include "game/frame/events/GameAction.h"

namespace quillo {

// The step queue of a game table. The table's runtime pumps it once per frame; each pump makes
// at most one transition of the head: None -> Doing (running its handler), Doing stays until
// FinishHead marks it, Done -> removed. A handler queues the next step and calls FinishHead,
// which marks the head Done in the next frame's task phase.
//
// With Pump called from a component's Update, a step started in frame F whose handler finishes
// at once is marked Done in F+1 (after that frame's pump), removed in F+2, and the next step
// starts in F+3.
//
// Main thread only.
class GameActionQueue {
public:
    GameActionQueue();

    void Enqueue(GameAction step);
    void Pump();
    // Marks the step that is at the head one frame from now; safe to outlive the queue.
    void FinishHead();

    // Idle when empty; otherwise the head's type, whatever its state.
    GameActionType HeadType() const;
    // The head's state, None when empty.
    GameActionState HeadState() const;
    int Count() const { return static_cast<int>(steps_->size()); }
    bool Empty() const { return steps_->empty(); }

    void Clear();
    void DropHead();

private:
    using Steps = std::deque<std::shared_ptr<GameAction>>;
    std::shared_ptr<Steps> steps_;
};

}  // namespace quillo
