/*
 * Pins down, frame by frame, how the action queue moves from one step to the next. A Probe in the
 * scene pumps the queue once in every Update, handlers run inside that pump, and a finish they ask
 * for takes effect only in the following frame. The tests step the host and compare the type and
 * state of the head, or the frames in which handlers ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameCoreSupport.h"
#include "game/frame/events/GameActionQueue.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;

// A table runtime: pumps its queue in its Update, as both game tables do.
class GameActionQueueTest : public FrameCoreTest {
protected:
    GameActionQueueTest() {
        runtime = host.Root().AddChild("table")->AddComponent<Probe>();
        runtime->onUpdate = [this] {
            // One test destroys the queue while the host goes on stepping, hence the check.
            if (queue) queue->Pump();
        };
    }

    // A step that notes the frame its handler runs in, queues the given follow-ups and finishes.
    GameAction StepThatFinishes(GameActionType type, std::vector<GameActionType> next = {}) {
        GameAction step;
        step.actionType = type;
        // The handler runs long after this function has returned, so type and next are captured by
        // value. Follow-ups are queued before the finish is asked for, and they get no follow-ups
        // of their own.
        step.handler = [this, type, next](std::any&) {
            started.push_back({type, Frame()});
            for (GameActionType t : next) queue->Enqueue(StepThatFinishes(t));
            queue->FinishHead();
        };
        return step;
    }

    struct Started {
        GameActionType type;
        int frame;
        bool operator==(const Started&) const = default;
    };
    std::unique_ptr<GameActionQueue> queue = std::make_unique<GameActionQueue>();
    Probe* runtime = nullptr;
    std::vector<Started> started;
};

TEST_F(GameActionQueueTest, EachPumpMakesOneTransitionAndStepsAreThreeFramesApart) {
    queue->Enqueue(StepThatFinishes(GameActionType::Start, {GameActionType::Shuffle}));
    std::vector<std::string> heads;
    for (int i = 0; i < 5; ++i) {
        Step();
        // Each entry reads type:state, where state 0 is None, 1 is Doing and 2 is Done. "2:0" is
        // thus Shuffle at the head but not yet started.
        heads.push_back(std::to_string(static_cast<int>(queue->HeadType())) + ":" +
                        std::to_string(static_cast<int>(queue->HeadState())));
    }
    // Start runs in frame 1 and is marked Done in frame 2's task phase, after that frame's pump;
    // frame 3 removes it and frame 4 starts Shuffle.
    EXPECT_THAT(heads, ElementsAre("1:1", "1:2", "2:0", "2:1", "2:2"));
    EXPECT_THAT(started, ElementsAre(Started{GameActionType::Start, 1},
                                     Started{GameActionType::Shuffle, 4}));
}

TEST_F(GameActionQueueTest, StepsQueuedTogetherRunInOrderEachAfterThePreviousFinished) {
    queue->Enqueue(StepThatFinishes(
        GameActionType::Deal, {GameActionType::DiscardFirstCard, GameActionType::MakeWildCard}));
    // The last step starts in frame 7, is marked in frame 8 and removed in frame 9, so 12 frames
    // are enough to empty the queue.
    Step(12);
    EXPECT_THAT(started, ElementsAre(Started{GameActionType::Deal, 1},
                                     Started{GameActionType::DiscardFirstCard, 4},
                                     Started{GameActionType::MakeWildCard, 7}));
    for (std::size_t i = 1; i < started.size(); ++i) {
        EXPECT_GE(started[i].frame - started[i - 1].frame, 2);
    }
    EXPECT_TRUE(queue->Empty());
    EXPECT_EQ(queue->HeadType(), GameActionType::Idle);
}

TEST_F(GameActionQueueTest, FinishHeadMarksWhateverStepIsAtTheHeadAFrameLater) {
    GameAction first;
    first.actionType = GameActionType::TTTGameStart;
    first.handler = [this](std::any&) { queue->FinishHead(); };
    queue->Enqueue(std::move(first));
    GameAction second;
    second.actionType = GameActionType::TTTGameTurn;
    second.payload = 7;
    int seenPayload = 0;
    second.handler = [&](std::any& payload) { seenPayload = std::any_cast<int>(payload); };
    queue->Enqueue(std::move(second));

    Step();
    // The first step has asked for its finish but is removed before the mark arrives. Frame 2 then
    // starts the second step in its pump, and the late mark falls on that one.
    queue->DropHead();
    Step();
    EXPECT_EQ(seenPayload, 7);
    EXPECT_EQ(queue->HeadType(), GameActionType::TTTGameTurn);
    EXPECT_EQ(queue->HeadState(), GameActionState::Done) << "marked though it never finished";
}

TEST_F(GameActionQueueTest, AStepWithoutHandlerHoldsTheQueue) {
    // Nothing calls FinishHead for this step, so it stays in Doing, and the step behind it never
    // gets its turn.
    queue->Enqueue(GameAction{GameActionType::Declare, {}, GameActionState::None, nullptr});
    queue->Enqueue(StepThatFinishes(GameActionType::ForceGameOver));
    Step(6);
    EXPECT_EQ(queue->HeadType(), GameActionType::Declare);
    EXPECT_EQ(queue->HeadState(), GameActionState::Doing);
    EXPECT_TRUE(started.empty());
}

TEST_F(GameActionQueueTest, AnEmptyQueueAndOneThatIsGoneBeforeItsFinish) {
    GameActionQueue empty;
    empty.Pump();
    // Pumping and finishing must both be harmless without a head, and an empty queue reports Idle
    // as its type.
    empty.FinishHead();
    EXPECT_EQ(empty.HeadType(), GameActionType::Idle);

    // The table is destroyed with a finish pending; the pending finish finds nothing to mark.
    queue->Enqueue(StepThatFinishes(GameActionType::Start));
    Step();
    // The handler ran in frame 1 and its finish is due in frame 2, so the queue goes exactly
    // between the two.
    queue.reset();
    Step(2);
    EXPECT_TRUE(started.size() == 1);
}

TEST_F(GameActionQueueTest, AHandlerMayClearItsOwnQueue) {
    GameAction step;
    step.actionType = GameActionType::AutoSort;
    // Clear removes the step whose handler is still running, so Pump must not count on a head
    // being there when the handler returns.
    step.handler = [this](std::any&) { queue->Clear(); };
    queue->Enqueue(std::move(step));
    Step();
    EXPECT_TRUE(queue->Empty());
}

}  // namespace
}  // namespace quillo::test
