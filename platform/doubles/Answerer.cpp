/*
 * Delivers an answer at once, by way of a worker thread, after a delay, or not at all, according
 * to the mode in force when Answer is called. Posted answers hold a weak reference to Shared, and
 * one that finds it gone is dropped. A delay has no timer: a poll reposts itself on the executor
 * until the clock reaches the due time.
 */
#include "platform/doubles/Answerer.h"

#include "engine/core/Log.h"

namespace platform {

struct Answerer::Shared {
    Executor* completions;
    const engine::Clock* clock;
};

Answerer::Answerer(Executor& completions, const engine::Clock* clock)
    : completions_(completions), shared_(std::make_shared<Shared>(Shared{&completions, clock})) {}

Answerer::~Answerer() = default;

void Answerer::Answer(Action answer) {
    switch (timing_.mode) {
        case AnswerMode::Inline:
            answer();
            return;
        case AnswerMode::Worker:
            workers_.Run([this, answer = std::move(answer)](std::stop_token) mutable {
                std::weak_ptr<Shared> weak = shared_;
                completions_.Post([weak, answer = std::move(answer)]() mutable {
                    if (weak.lock()) answer();
                });
            });
            return;
        case AnswerMode::Delayed:
            if (shared_->clock == nullptr) {
                engine::LogError("test double: a delayed answer needs a clock; held back");
                withheld_.push_back(std::move(answer));
                return;
            }
            // The due time is absolute: at clock 10.0 with a delay of 0.5, the first poll at 10.5
            // or later answers.
            PollUntilDue(shared_, shared_->clock->Now() + timing_.delaySeconds, std::move(answer));
            return;
        case AnswerMode::Never:
            withheld_.push_back(std::move(answer));
            return;
    }
}

namespace {

// Set while a poll is being posted: a poll that runs inside its own post was given an inline
// executor, which would poll forever without a frame passing.
thread_local bool tPostingPoll = false;

}  // namespace

void Answerer::PollUntilDue(std::weak_ptr<Shared> weak, double due, Action answer) {
    auto shared = weak.lock();
    if (!shared) return;
    tPostingPoll = true;
    shared->completions->Post([weak, due, answer = std::move(answer)]() mutable {
        auto alive = weak.lock();
        if (!alive) return;
        if (alive->clock->Now() >= due) {
            // Cleared before the answer runs, since polls run from inside it would otherwise look
            // like inline ones and be dropped.
            tPostingPoll = false;
            answer();
        } else if (tPostingPoll) {
            engine::LogError("test double: delayed answers need the frame queue; dropped");
        } else {
            // The flag is clear, so this poll came off a queue and can wait for another turn.
            PollUntilDue(weak, due, std::move(answer));
        }
    });
    // Cleared once Post returns, so a queued poll run later on this thread is not taken for an
    // inline one.
    tPostingPoll = false;
}

}  // namespace platform
