/*
 * Checks how coroutine tasks wait, resume, cancel and fail when the host is stepped in frames of
 * 0.1 seconds. A task runs at once up to its first wait and continues in the task phase of a later
 * frame, so the tests note state before and after each step. Cancellation comes from a node's
 * destroy token, and a count of living locals shows whether the coroutine frames were freed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Task.h"

namespace engine::test {
namespace {

class TaskTest : public ::testing::Test {
protected:
    Host host;
    double dt = 0.1;
};

// Counts how many of its kind are alive, to see a task's frame being freed.
struct Sentinel {
    explicit Sentinel(int& alive) : alive_(alive) { ++alive_; }
    ~Sentinel() { --alive_; }
    int& alive_;
};

TEST_F(TaskTest, AWaitResumesInTheNextFramesTaskPhase) {
    int resumedFrame = -1;
    FramePhase resumedPhase = FramePhase::Input;
    bool ranToWait = false;
    // Starting the task from the Update hook puts the wait ahead of the same frame's task phase,
    // which must not complete it. The frame check keeps the hook from starting another task in
    // frame 2.
    host.AddPhaseHook(FramePhase::Update, [&] {
        if (host.GetTime().FrameCount() != 1) return;
        StartTask([&]() -> Task<> {
            ranToWait = true;
            co_await NextFrame();
            resumedFrame = host.GetTime().FrameCount();
            resumedPhase = host.CurrentPhase();
        });
    });
    host.Step(dt);
    EXPECT_TRUE(ranToWait) << "a task runs at once up to its first wait";
    EXPECT_EQ(resumedFrame, -1) << "a wait never completes in the frame it began";
    host.Step(dt);
    EXPECT_EQ(resumedFrame, 2);
    EXPECT_EQ(resumedPhase, FramePhase::Tasks);
}

TEST_F(TaskTest, ATaskOfADestroyedNodeNeverResumes) {
    Node* owner = host.Root().AddChild("owner");
    int alive = 0;
    std::vector<std::string> steps;
    // The token is handed down to the inner delay, where the wait takes place; the parent is
    // suspended on the child and must be released along with it.
    auto child = [&](CancelToken token) -> Task<> {
        Sentinel s(alive);
        co_await Delay(1.0, false, token);
        steps.push_back("child resumed");
    };
    auto parent = [&](CancelToken token) -> Task<> {
        Sentinel s(alive);
        co_await child(token);
        steps.push_back("parent resumed");
    };
    parent(owner->DestroyToken()).Forget();
    // Both coroutines have started and stand at their waits, each holding one counter.
    EXPECT_EQ(alive, 2);
    // A next-frame wait begun in the frame in which its owner is destroyed is dropped.
    Task<> sameFrame;
    host.AddPhaseHook(FramePhase::Update, [&] {
        if (host.GetTime().FrameCount() != 1) return;
        sameFrame = StartTask([&, token = owner->DestroyToken()]() -> Task<> {
            co_await NextFrame(token);
            steps.push_back("next frame resumed");
        });
        // Comes after the wait has begun, so the token is cancelled between that wait and the
        // frame that would resume it.
        owner->Destroy();
    });

    // Two seconds in all, well past the one-second delay, so a wait that survived cancellation
    // would have shown itself.
    for (int i = 0; i < 20; ++i) host.Step(dt);

    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(alive, 0) << "the cancelled tasks' frames are freed, locals destroyed";
    EXPECT_TRUE(sameFrame.IsCancelled());
    EXPECT_EQ(host.Tasks().PendingCount(), 0);
}

TEST_F(TaskTest, ScaledAndRealtimeDelaysWithTimeScaleZero) {
    bool scaled = false, realtime = false;
    StartTask([&]() -> Task<> {
        co_await Delay(0.5);
        scaled = true;
    });
    StartTask([&]() -> Task<> {
        co_await Delay(0.5, true);
        realtime = true;
    });
    host.GetTime().SetTimeScale(0);
    // Four frames make 0.4 seconds, short of the 0.5 asked for; the fifth completes the real-time
    // delay although game time is stopped.
    for (int i = 0; i < 4; ++i) host.Step(dt);
    EXPECT_FALSE(realtime);
    host.Step(dt);
    EXPECT_TRUE(realtime);
    for (int i = 0; i < 20; ++i) host.Step(dt);
    EXPECT_FALSE(scaled) << "game time stands still at time scale 0";
    host.GetTime().SetTimeScale(1);
    // The scaled delay gained nothing while time stood still, so it again needs five full frames.
    for (int i = 0; i < 4; ++i) host.Step(dt);
    EXPECT_FALSE(scaled);
    host.Step(dt);
    EXPECT_TRUE(scaled);
}

TEST_F(TaskTest, WaitUntilChecksFromTheNextFrameOn) {
    int checks = 0;
    bool open = true;
    bool done = false;
    StartTask([&]() -> Task<> {
        co_await WaitUntil([&] {
            ++checks;
            return open && checks >= 3;
        });
        done = true;
    });
    // The condition is not tried when the wait begins. Each step then tries it once, and the third
    // try succeeds.
    EXPECT_EQ(checks, 0);
    host.Step(dt);
    host.Step(dt);
    EXPECT_FALSE(done);
    host.Step(dt);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 3);
}

TEST_F(TaskTest, ResultsAndExceptions) {
    std::vector<std::string> logged;
    LogListenerId id = AddLogListener([&](const std::string& m, LogType type) {
        if (type == LogType::Exception) logged.push_back(m);
    });
    auto compute = []() -> Task<int> {
        co_await NextFrame();
        co_return 42;
    };
    auto failing = []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("disk full");
    };
    int result = 0;
    std::string caught;
    StartTask([&]() -> Task<> {
        result = co_await compute();
        try {
            co_await failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    });
    // Nobody awaits this one, so its exception has nowhere to go but the log.
    failing().Forget();
    // The two awaited tasks each wait a frame in turn, so one step would not be enough.
    for (int i = 0; i < 3; ++i) host.Step(dt);
    RemoveLogListener(id);

    EXPECT_EQ(result, 42);
    EXPECT_EQ(caught, "disk full") << "an awaited task's exception reaches its awaiter";
    ASSERT_EQ(logged.size(), 1u) << "only the fire-and-forget one is logged";
    EXPECT_NE(logged[0].find("disk full"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
