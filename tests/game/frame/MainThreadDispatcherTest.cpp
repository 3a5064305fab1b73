/*
 * Checks when and where actions handed to MainThreadDispatcher run: in the queue phase of a later
 * frame, on the thread that steps the host. Each test posts actions that add to one shared list,
 * steps frames, then compares the whole list, so an action that runs early, late or twice fails
 * the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FrameCoreSupport.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class MainThreadDispatcherTest : public FrameCoreTest {
protected:
    std::vector<std::string> ran;

    void Note(const std::string& what) {
        ran.push_back(what + " in frame " + std::to_string(Frame()));
    }
};

TEST_F(MainThreadDispatcherTest, PostNeverRunsInlineAndAPostFromAnActionWaitsAFrame) {
    // Posted before any frame, so it runs in frame 1. The inner action is posted while that queue
    // is being drained and has to wait for frame 2. The third step would expose a repeated run.
    MainThreadDispatcher::Post([&] {
        Note("first");
        MainThreadDispatcher::Post([&] { Note("second"); });
    });
    EXPECT_THAT(ran, IsEmpty());

    Step(3);
    EXPECT_THAT(ran, ElementsAre("first in frame 1", "second in frame 2"));
}

TEST_F(MainThreadDispatcherTest, ActionsPostedInAnUpdateRunInTheNextFramesDrain) {
    auto* probe = host.Root().AddChild("poster")->AddComponent<Probe>();
    probe->onUpdate = [&] {
        // The update runs in both stepped frames; without this guard frame 2 would add a second
        // "after Post".
        if (Frame() != 1) return;
        MainThreadDispatcher::Post([&] {
            Note("posted");
            EXPECT_EQ(Phase(), engine::FramePhase::MainThreadQueue);
        });
        Note("after Post");
    };
    Step(2);
    EXPECT_THAT(ran, ElementsAre("after Post in frame 1", "posted in frame 2"));
}

TEST_F(MainThreadDispatcherTest, ArgumentsAreCapturedAtTheCall) {
    std::string text = "at the call";
    int number = 1;
    MainThreadDispatcher::Post(
        [&](const std::string& t, int n) { Note(t + " " + std::to_string(n)); }, text, number);
    text = "changed";
    number = 2;
    Step();
    EXPECT_THAT(ran, ElementsAre("at the call 1 in frame 1"));
}

TEST_F(MainThreadDispatcherTest, WorkerThreadPostsRunOnTheMainThreadOnceEach) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread a([&] {
        MainThreadDispatcher::Post([&] {
            ranOn.push_back(std::this_thread::get_id());
            ran.push_back("a");
        });
    });
    std::thread b([&] {
        MainThreadDispatcher::Post([&] {
            ranOn.push_back(std::this_thread::get_id());
            ran.push_back("b");
        });
    });
    // Joining first ensures both posts have been made, so the empty list shows that posting ran
    // nothing on the workers.
    a.join();
    b.join();
    EXPECT_THAT(ran, IsEmpty());

    Step(2);
    // Either worker may post first, so the order is left open.
    EXPECT_THAT(ran, UnorderedElementsAre("a", "b"));
    EXPECT_THAT(ranOn, ElementsAre(mainThread, mainThread));
}

TEST_F(MainThreadDispatcherTest, PostAfterNextFrameRunsTwoFramesLaterUnlessItsOwnerWent) {
    engine::Node* kept = host.Root().AddChild("kept");
    engine::Node* doomed = host.Root().AddChild("doomed");
    auto* probe = kept->AddComponent<Probe>();
    probe->onUpdate = [&] {
        if (Frame() != 1) return;
        MainThreadDispatcher::PostAfterNextFrame([&] { Note("kept"); }, kept->DestroyToken());
        MainThreadDispatcher::PostAfterNextFrame([&] { Note("doomed"); }, doomed->DestroyToken());
        // Destroyed after its action was queued, so the token must be looked at when the action
        // falls due, not just when it is posted.
        doomed->Destroy();
    };

    Step(2);
    EXPECT_THAT(ran, IsEmpty());
    Step(2);
    EXPECT_THAT(ran, ElementsAre("kept in frame 3"));
}

}  // namespace
}  // namespace quillo::test
