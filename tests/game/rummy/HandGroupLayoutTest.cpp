// One group of the human's hand laid out on a small headless table: its rectangle, its cards'
// resting places and orders, and the frame it takes from the frame manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CardTableFixture.h"
#include "game/rummy/HandLayout.h"
#include "game/rummy/Player0GroupFrame.h"
#include "game/rummy/Player0GroupFrameManager.h"
#include "game/rummy/Player0HandGroup.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {
namespace {

using rummy::CardRank;
using rummy::CardSuit;
using rummy::GameModel;
using rummy::HandGroupType;

// Builds the hand's node tree anew for each test. The cards hang under cardParent_ and the frames
// under the manager, not under the group they belong to, so the tests compare positions either in
// cardParent_'s space or in world space.
class HandGroupLayoutTest : public testing::CardTableFixture {
protected:
    void SetUp() override {
        // The base has to run first, since table_, the parent of everything below, comes from it.
        CardTableFixture::SetUp();
        using engine::testing::UiTestScene;
        hand_ = UiTestScene::AddBox(table_, "Player0Pile", {0, -400}, {720, 328});
        row_ = UiTestScene::AddBox(hand_, "FirstRowParent", {0, 80}, {720, 144});
        cardParent_ = UiTestScene::AddBox(hand_, "CardParent", {0, 0}, {720, 328});
        frames_ = UiTestScene::AddBox(hand_, "FrameManager", {0, 0}, {720, 328})
                      ->AddComponent<Player0GroupFrameManager>();
        // One context is shared by every group a test makes, so they all draw frames from the same
        // manager.
        context_ = std::make_shared<HandGroupContext>();
        context_->cardParent = cardParent_;
        context_->frameManager = frames_;
        Frames(1);
    }

    // Makes a group with its cards but does not lay it out; a test calls UpdateGroupUI for that. A
    // Set takes one card of each suit at firstRank, so it can have four cards at most. Other kinds
    // take hearts upwards from firstRank, where ranks start at 0 for the ace: firstRank 4 with
    // three cards gives 5, 6 and 7 of hearts, and firstRank + cards must not pass 13.
    Player0HandGroup* NewGroup(HandGroupType kind, int firstRank, int cards) {
        auto* group = row_->AddChild("group")->AddComponent<Player0HandGroup>();
        group->SetContext(context_);
        group->groupType = kind;
        for (int i = 0; i < cards; ++i) {
            // The view's parent is cardParent_, so laying out a group has to convert the row's
            // position into that space.
            CardComponent* view = NewView(cardParent_);
            CardSuit suit = kind == HandGroupType::Set ? static_cast<CardSuit>(i) : CardSuit::Heart;
            int rank = kind == HandGroupType::Set ? firstRank : firstRank + i;
            view->SetCardData(model_.Card(GameModel::CardId(0, suit, static_cast<CardRank>(rank))),
                              true);
            group->AddCard(view);
        }
        return group;
    }

    engine::Node* hand_ = nullptr;
    engine::Node* row_ = nullptr;
    engine::Node* cardParent_ = nullptr;
    Player0GroupFrameManager* frames_ = nullptr;
    std::shared_ptr<HandGroupContext> context_;
    GameModel model_;
};

// The names fix the order as well: the four sequence frames come first, then the four set frames,
// each kind numbered from 0.
TEST_F(HandGroupLayoutTest, TheManagerMakesEnoughHiddenFramesOfEachKind) {
    EXPECT_EQ(frames_->FreeCount(HandGroupType::Seq), 4);
    EXPECT_EQ(frames_->FreeCount(HandGroupType::Set), 4);
    std::vector<std::string> names;
    for (Player0GroupFrame* frame : frames_->Frames()) {
        names.push_back(frame->GetNode().Name());
        EXPECT_FALSE(frame->GetNode().ActiveSelf());
        ASSERT_NE(frame->TipText(), nullptr);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SeqGroupFrame0", "SeqGroupFrame1", "SeqGroupFrame2",
                                               "SeqGroupFrame3", "SetGroupFrame0", "SetGroupFrame1",
                                               "SetGroupFrame2", "SetGroupFrame3"}));
}

TEST_F(HandGroupLayoutTest, AFrameIsTakenOrFreeAndAFreedOneShowsUntilTheFramesAreUpdated) {
    // The arguments are position, sorting order and width. A width of 200 gives a set frame of 200
    // by 60.
    Player0GroupFrame* frame = frames_->UseSetFrame({1, 2, 0}, 9, 200);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GroupType, HandGroupType::Set);
    EXPECT_TRUE(frame->InUse);
    EXPECT_TRUE(frame->GetNode().ActiveSelf());
    EXPECT_EQ(frame->SortingOrder(), 9);
    EXPECT_EQ(frame->Rect().sizeDelta, (engine::Vector2{200, 60}));
    // The kinds are counted apart, so taking a set frame leaves the four sequence frames free.
    EXPECT_EQ(frames_->FreeCount(HandGroupType::Set), 3);
    EXPECT_EQ(frames_->FreeCount(HandGroupType::Seq), 4);

    frames_->RecycleFrames(frame);
    // Giving back a frame that is already free, or a null one, changes nothing: the count goes
    // from 3 to 4 and stays there.
    frames_->RecycleFrames(frame);
    frames_->RecycleFrames(nullptr);
    EXPECT_EQ(frames_->FreeCount(HandGroupType::Set), 4);
    // The frame counts as free at once but stays visible; UpdateFrames is the step that hides it.
    EXPECT_TRUE(frame->GetNode().ActiveSelf());
    frames_->UpdateFrames();
    EXPECT_FALSE(frame->InUse);
    EXPECT_FALSE(frame->GetNode().ActiveSelf());

    // No frame is made on demand. Four calls empty the sequence kind and the fifth returns null,
    // so a caller has to cope with a group that gets no frame.
    for (int i = 0; i < 4; ++i) ASSERT_NE(frames_->UseSeqFrame({}, 5, 100), nullptr);
    EXPECT_EQ(frames_->UseSeqFrame({}, 5, 100), nullptr);
}

TEST_F(HandGroupLayoutTest, AGroupPlacesItsCardsHalfACardApartAndItsFrameBelow) {
    Player0HandGroup* group = NewGroup(HandGroupType::Seq, 4, 3);
    int completed = 0;
    // The left edge that HandLayout plans for the first of two groups of three.
    const float left = -253.333f;
    group->UpdateGroupUI(left, 5, [&] { ++completed; });

    // Three cards of width 100 that overlap by half take 100 + 2 * 50 = 200. The group's position
    // is its centre, hence left + 100.
    EXPECT_EQ(group->Rect().sizeDelta, (engine::Vector2{200, 144}));
    EXPECT_NEAR(group->Rect().LocalPosition().x, left + 100, 0.01f);
    for (int k = 0; k < 3; ++k) {
        CardComponent* card = group->CardAt(k);
        // Card centres start half a card inside the left edge: -203.333, -153.333 and -103.333.
        EXPECT_NEAR(card->FinalLocalPosition.x, left + 50 + 50 * k, 0.01f);
        // The row sits at 80 inside the hand while cardParent_ sits at 0, so the row's height
        // shows up in the cards' local positions.
        EXPECT_NEAR(card->FinalLocalPosition.y, 80, 0.01f);
        EXPECT_EQ(card->SortingOrder(), 5 + k);
        EXPECT_EQ(card->GetPlayer0HandGroup(), group);
    }
    Player0GroupFrame* frame = group->GroupFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GroupType, HandGroupType::Seq);
    // One above the last card: the cards draw at 5, 6 and 7, so the frame takes 8.
    EXPECT_EQ(frame->SortingOrder(), 8);
    EXPECT_EQ(frame->Rect().sizeDelta, (engine::Vector2{208, 40}));
    // The frame is not a child of the group, so the group's offset point is turned into world
    // space before the two are compared.
    const engine::Vector3 below = group->Rect().TransformPoint({0, HandLayout::FrameOffset, 0});
    EXPECT_NEAR(frame->Rect().Position().x, below.x, 1e-4f);
    EXPECT_NEAR(frame->Rect().Position().y, below.y, 1e-4f);

    // The cards take 0.3 s to get there; the group reports once, when the last has arrived.
    RunFor(0.25);
    // The moves start at once but report late: nothing has arrived at 0.25 s, and at 0.35 s all
    // three cards have.
    EXPECT_EQ(completed, 0);
    RunFor(0.1);
    EXPECT_EQ(completed, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(group->CardAt(k)->Rect().LocalPosition().x, left + 50 + 50 * k, 0.01f);
    }
    // Running on shows that the callback fires once per layout and not once per card or frame.
    RunFor(0.5);
    EXPECT_EQ(completed, 1);
}

// The flag decides whether a layout may swap the frame. Moving the group alone keeps the frame it
// has, so callers set GroupFrameDirty when a new frame is wanted.
TEST_F(HandGroupLayoutTest, AGroupKeepsItsFrameUnlessItIsDirty) {
    Player0HandGroup* group = NewGroup(HandGroupType::Set, 6, 3);
    group->UpdateGroupUI(-100, 5, nullptr);
    Player0GroupFrame* first = group->GroupFrame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GroupType, HandGroupType::Set);

    group->GroupFrameDirty = false;
    group->UpdateGroupUI(50, 5, nullptr);
    EXPECT_EQ(group->GroupFrame(), first);

    group->GroupFrameDirty = true;
    group->UpdateGroupUI(50, 5, nullptr);
    // The old frame has to go back when the new one is taken. Three free set frames mean that one
    // is in use; a frame kept by mistake would leave two.
    EXPECT_NE(group->GroupFrame(), first);
    EXPECT_EQ(frames_->FreeCount(HandGroupType::Set), 3);

    // A reset group gives its frame back and is dirty and single again.
    group->Reset();
    // The frame returns to the manager during Reset itself, without another layout pass.
    EXPECT_EQ(group->GroupFrame(), nullptr);
    EXPECT_EQ(group->groupType, HandGroupType::Single);
    EXPECT_TRUE(group->GroupFrameDirty);
    EXPECT_EQ(group->CardCount(), 0);
    EXPECT_EQ(frames_->FreeCount(HandGroupType::Set), 4);

    // Single cards have no frame.
    Player0HandGroup* single = NewGroup(HandGroupType::Single, 2, 1);
    single->UpdateGroupUI(0, 5, nullptr);
    EXPECT_EQ(single->GroupFrame(), nullptr);
}

// The second layout starts 0.1 s into the first one's 0.3 s move.
TEST_F(HandGroupLayoutTest, ANewerLayoutOfACardReplacesTheOlderMove) {
    Player0HandGroup* group = NewGroup(HandGroupType::Seq, 1, 3);
    int firstDone = 0;
    int secondDone = 0;
    group->UpdateGroupUI(-300, 5, [&] { ++firstDone; });
    RunFor(0.1);
    // Cleared so that the second pass moves the cards and leaves the frame alone.
    group->GroupFrameDirty = false;
    group->UpdateGroupUI(0, 5, [&] { ++secondDone; });
    // The older pass is over at once (its cards have a new place), the newer one in 0.3 s.
    EXPECT_EQ(firstDone, 1);
    // 0.35 s counted from the second call is enough, so the newer move takes its own 0.3 s from
    // there.
    RunFor(0.35);
    EXPECT_EQ(secondDone, 1);
    for (int k = 0; k < 3; ++k) {
        CardComponent* card = group->CardAt(k);
        // With the left edge at 0 the centres are 50, 100 and 150; a card still following the
        // older move would head for -250, -200 or -150.
        EXPECT_NEAR(card->Rect().LocalPosition().x, 50 + 50 * k, 0.01f);
        EXPECT_NEAR(card->FinalLocalPosition.x, 50 + 50 * k, 0.01f);
    }
}

}  // namespace
}  // namespace quillo
