/*
 * Pins down when and on which thread an answer is delivered under each timing: inside the call,
 * from a worker, after a delay, or never. A test sets the timing, hands over a callback, then
 * moves the manual clock and runs frames to see when the callback fires. Delays need both a clock
 * and an executor that runs work later; without either, the answer is held back. Destroying the
 * answerer also cancels answers that are already queued.
 */
#include "platform/doubles/Answerer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "PlatformTestSupport.h"

namespace platform {
namespace {

using testing::Loop;

TEST(Answerer, InlineAnswersInsideTheCall) {
    Loop loop;
    // No timing is set, so this also fixes the default: the answer comes inside the call and
    // nothing is queued.
    Answerer answerer(loop.executor, &loop.clock);
    int answers = 0;
    answerer.Answer([&] { ++answers; });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(loop.queue.Pending(), 0u);
}

TEST(Answerer, WorkerAnswersFromAnotherThreadThroughTheExecutor) {
    // An inline executor keeps the answer on the worker, which shows where it came from.
    InlineExecutor onWorker;
    Answerer answerer(onWorker);
    answerer.SetTiming(AnswerTiming::Worker());
    // The worker writes the plain thread id first and this flag second. Seeing the flag set
    // therefore guarantees that the id can be read without a race.
    std::atomic<bool> answered = false;
    std::thread::id answeredOn;
    answerer.Answer([&] {
        answeredOn = std::this_thread::get_id();
        answered = true;
    });
    Loop loop;
    // The answerer does not use this loop; it only serves to wait for the flag.
    ASSERT_TRUE(loop.RunUntil([&] { return answered.load(); }));
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST(Answerer, WorkerAnswerPostedToTheMainQueueRunsThere) {
    Loop loop;
    Answerer answerer(loop.executor, &loop.clock);
    answerer.SetTiming(AnswerTiming::Worker());
    // This needs no atomic: the callback runs on the test's own thread, inside the loop. A default
    // id stands for no thread, so it marks "not answered yet".
    std::thread::id answeredOn;
    answerer.Answer([&] { answeredOn = std::this_thread::get_id(); });
    ASSERT_TRUE(loop.RunUntil([&] { return answeredOn != std::thread::id(); }));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST(Answerer, DelayedAnswersInTheFirstFrameAtTheDueTime) {
    Loop loop;
    Answerer answerer(loop.executor, &loop.clock);
    answerer.SetTiming(AnswerTiming::After(1.5));
    int answers = 0;
    answerer.Answer([&] { ++answers; });
    EXPECT_EQ(answers, 0);
    // Five steps of 0.25 reach 1.25, short of 1.5, and the sixth lands on it exactly. Quarters
    // have exact binary values, so no rounding can shift the due frame.
    for (int frame = 0; frame < 5; ++frame) {
        loop.clock.Advance(0.25);
        loop.Frame();
    }
    EXPECT_EQ(answers, 0);  // 1.25 s
    loop.clock.Advance(0.25);
    loop.Frame();
    EXPECT_EQ(answers, 1);
    // More time and frames must not repeat the answer.
    loop.clock.Advance(10);
    loop.Frames(3);
    EXPECT_EQ(answers, 1);
}

TEST(Answerer, ZeroDelayStillWaitsForTheNextFrame) {
    Loop loop;
    Answerer answerer(loop.executor, &loop.clock);
    // A delay of zero is already due, yet it must not turn into an inline answer.
    answerer.SetTiming(AnswerTiming::After(0));
    int answers = 0;
    answerer.Answer([&] { ++answers; });
    EXPECT_EQ(answers, 0);
    loop.Frame();
    EXPECT_EQ(answers, 1);
}

TEST(Answerer, NeverHoldsTheAnswerBack) {
    Loop loop;
    Answerer answerer(loop.executor, &loop.clock);
    answerer.SetTiming(AnswerTiming::Never());
    int answers = 0;
    answerer.Answer([&] { ++answers; });
    answerer.Answer([&] { ++answers; });
    loop.clock.Advance(1000);
    loop.Frames(3);
    EXPECT_EQ(answers, 0);
    // Each withheld answer is counted, so a test can tell "held back" from "never asked".
    EXPECT_EQ(answerer.Withheld(), 2u);
}

TEST(Answerer, DelayedWithoutAClockIsHeldBackNotCrashed) {
    Loop loop;
    // The clock is left out, so a delay can never come due.
    Answerer answerer(loop.executor);
    answerer.SetTiming(AnswerTiming::After(1));
    int answers = 0;
    answerer.Answer([&] { ++answers; });
    loop.Frames(2);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(answerer.Withheld(), 1u);
}

TEST(Answerer, DelayedOnAnInlineExecutorIsRefusedInsteadOfSpinning) {
    engine::ManualClock clock;
    InlineExecutor inlineExecutor;
    // An inline executor runs work during the post and has no later frame. Waiting on it for a
    // clock that moves only after the call could not end.
    Answerer answerer(inlineExecutor, &clock);
    answerer.SetTiming(AnswerTiming::After(1));
    int answers = 0;
    answerer.Answer([&] { ++answers; });
    clock.Advance(5);
    EXPECT_EQ(answers, 0);
}

TEST(Answerer, AnswersOnTheirWayAreDroppedWhenTheAnswererGoes) {
    Loop loop;
    int answers = 0;
    {
        // Held by pointer so that it can be destroyed while one delayed and one worker answer are
        // both outstanding.
        auto answerer = std::make_unique<Answerer>(loop.executor, &loop.clock);
        answerer->SetTiming(AnswerTiming::After(1));
        answerer->Answer([&] { ++answers; });
        answerer->SetTiming(AnswerTiming::Worker());
        answerer->Answer([&] { ++answers; });
        answerer.reset();  // joins the worker, whose post is now queued
    }
    // Past the one second delay, so both answers would now run if the queued work did not notice
    // that its owner is gone.
    loop.clock.Advance(2);
    loop.Frames(3);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace platform
