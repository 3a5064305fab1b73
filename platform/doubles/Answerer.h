#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "platform/Executor.h"
#include "platform/WorkerThreads.h"

namespace platform {

enum class AnswerMode {
    Inline,   // inside the call, on the caller's thread
    Worker,   // from a worker thread, through the completions executor
    Delayed,  // in the first frame at or after the delay on the clock
    Never,    // held back until the double goes
};

struct AnswerTiming {
    AnswerMode mode = AnswerMode::Inline;
    double delaySeconds = 0;

    static AnswerTiming Inline() { return {AnswerMode::Inline, 0}; }
    static AnswerTiming Worker() { return {AnswerMode::Worker, 0}; }
    static AnswerTiming After(double seconds) { return {AnswerMode::Delayed, seconds}; }
    static AnswerTiming Never() { return {AnswerMode::Never, 0}; }
};

// How a test double answers its callers. Delayed answers need the completions executor to be
// the frame loop's queue: each frame a check is posted that answers once the clock has reached
// the due time. Answers still on their way when the answerer goes are dropped, so an answer may
// touch its double. The executor and the clock must outlive the answerer.
class Answerer {
public:
    explicit Answerer(Executor& completions, const engine::Clock* clock = nullptr);
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;
    ~Answerer();

    void SetTiming(AnswerTiming timing) { timing_ = timing; }
    const AnswerTiming& Timing() const { return timing_; }

    void Answer(Action answer);
    // Answers held back by Never.
    std::size_t Withheld() const { return withheld_.size(); }

private:
    struct Shared;
    // Posted once per frame until due; a poll that finds its answerer gone drops the answer.
    static void PollUntilDue(std::weak_ptr<Shared> weak, double due, Action answer);

    Executor& completions_;
    AnswerTiming timing_;
    std::shared_ptr<Shared> shared_;
    std::vector<Action> withheld_;
    WorkerThreads workers_;
};

}  // namespace platform
