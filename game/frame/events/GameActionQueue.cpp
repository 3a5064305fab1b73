/*
 * Runs a table's steps one after another through a shared deque whose front is the current step.
 * Pump starts the front step or removes it once it is done, and FinishHead reports completion from
 * a task one frame later. The queries read the front and fall back to idle values when nothing is
 * queued.
 */
#include "game/frame/events/GameActionQueue.h"

#include "engine/core/Task.h"

namespace quillo {

GameActionQueue::GameActionQueue() : steps_(std::make_shared<Steps>()) {}

void GameActionQueue::Enqueue(GameAction step) {
    steps_->push_back(std::make_shared<GameAction>(std::move(step)));
}

void GameActionQueue::Pump() {
    if (steps_->empty()) return;
    // Held here so a handler that clears or drops the queue does not destroy itself mid-call.
    std::shared_ptr<GameAction> head = steps_->front();
    switch (head->state) {
        case GameActionState::Done:
            steps_->pop_front();
            return;
        case GameActionState::None:
            if (head->handler) head->handler(head->payload);
            head->state = GameActionState::Doing;
            return;
        case GameActionState::Doing:
            return;
    }
}

void GameActionQueue::FinishHead() {
    // Held weakly, so a pending mark does not keep the steps alive once the queue is gone.
    std::weak_ptr<Steps> steps = steps_;
    engine::StartTask([steps]() -> engine::Task<> {
        // A handler calls this while Pump is still running it, and Pump then writes Doing. Marking
        // Done only after a frame keeps that write from overwriting it.
        co_await engine::NextFrame();
        auto live = steps.lock();
        if (live && !live->empty()) live->front()->state = GameActionState::Done;
    }).Forget();
}

GameActionType GameActionQueue::HeadType() const {
    return steps_->empty() ? GameActionType::Idle : steps_->front()->actionType;
}

GameActionState GameActionQueue::HeadState() const {
    return steps_->empty() ? GameActionState::None : steps_->front()->state;
}

void GameActionQueue::Clear() {
    steps_->clear();
}

void GameActionQueue::DropHead() {
    if (!steps_->empty()) steps_->pop_front();
}

}  // namespace quillo
