/*
 * Drives CardMoveManager through the card flights of a table: draws, discards and declares between
 * a seat and a pile. The manager reuses two views, one for cards from the closed pile and one for
 * the discard pile, and the tests follow their position, scale and visibility while simulated time
 * runs. Hooks and completion callbacks append names to events_, so the order of calls can be
 * compared as a list. Starting a flight while another runs finishes the old one at once, whereas
 * Clear or destroying the node drops it without a callback. The table's sounds are checked here
 * too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CardTableFixture.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/CardViewConstants.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {
namespace {

using engine::Vector3;
using rummy::CardData;
using rummy::GameModel;

class CardMoveManagerTest : public testing::CardTableFixture {
protected:
    void SetUp() override {
        CardTableFixture::SetUp();
        using Box = engine::testing::UiTestScene;
        // The manager is handed no pointers to these nodes, so they are in place under cards_ with
        // these names before it is added. The seat hangs under table_ instead, as the caller
        // passes its position to a flight.
        cards_ = table_->AddChild("CardsManager");
        Box::AddBox(cards_, "ClosedCardDraw", {-150, 300}, {100, 144});
        Box::AddBox(cards_, "DiscardPile", {150, 300}, {100, 144});
        area_ = Box::AddBox(cards_, "BigDiscardArea", {150, 300}, {240, 320});
        seat_ = Box::AddBox(table_, "Seat", {-250, -500}, {100, 144});
        NewView(cards_, "ClosedCardToMove");
        NewView(cards_, "DiscardCardToMove");
        moves_ = cards_->AddComponent<CardMoveManager>();
        moves_->SetDiscardTopHooks([this] { events_.push_back("before-draw"); },
                                   [this] { events_.push_back("top-refreshed"); });
        Frames(1);
    }

    // Takes the name by value because the callback runs after Note has returned, when the flight
    // lands.
    CardMoveManager::Completed Note(std::string what) {
        return [this, what] { events_.push_back(what); };
    }
    Vector3 Seat() const { return seat_->Rect().Position(); }
    Vector3 Pile(const char* name) const { return cards_->Find(name)->Rect().Position(); }
    static float Scale(CardComponent* view) { return view->GetNode().Rect().localScale.x; }
    static bool Shown(CardComponent* view) { return view->GetNode().ActiveSelf(); }

    GameModel model_;
    engine::Node* cards_ = nullptr;
    engine::Node* area_ = nullptr;
    engine::Node* seat_ = nullptr;
    CardMoveManager* moves_ = nullptr;
    std::vector<std::string> events_;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(CardMoveManagerTest, TheFlyingViewsAreHiddenWhenTheTableStarts) {
    EXPECT_FALSE(Shown(moves_->ClosedCardToMove()));
    EXPECT_FALSE(Shown(moves_->DiscardCardToMove()));
}

TEST_F(CardMoveManagerTest, EveryFlightLandsOnTimeWhereAndHowItShould) {
    enum class To { Seat, DiscardPile };
    // One row for a flight. The fly member wraps methods with different parameters in one
    // signature, so a row ignores what its method does not take, such as the card in a robot's
    // closed draw.
    struct Case {
        const char* name;
        std::function<void(CardMoveManager&, CardData*, Vector3, CardMoveManager::Completed)> fly;
        bool closedView;
        float startScale;  // negative: left as the view was
        float duration;
        To to;
        float endScale;
        bool beforeDraw;
        std::string_view sound;
    };
    using M = CardMoveManager;
    const Case cases[] = {
        {"robot closed draw",
         [](M& m, CardData*, Vector3 p, M::Completed c) { m.DrawClosedCardToRobotPlayer(p, c); },
         true, -1, 0.3f, To::Seat, 0.33f, false, GameAudioSounds::DrawClosedCard},
        {"robot discard draw",
         [](M& m, CardData* d, Vector3 p, M::Completed c) {
             m.DrawDiscardedCardToRobotPlayer(d, p, c);
         },
         false, -1, 0.3f, To::Seat, 0.33f, true, GameAudioSounds::DrawDiscardCard},
        {"human closed draw",
         [](M& m, CardData* d, Vector3 p, M::Completed c) { m.DrawClosedCardToPlayer0(d, p, c); },
         true,
         1,
         0.3f,
         To::Seat,
         1,
         false,
         {}},
        {"human discard draw",
         [](M& m, CardData* d, Vector3 p, M::Completed c) {
             m.DrawDiscardedCardToPlayer0(d, p, c);
         },
         false,
         1,
         0.3f,
         To::Seat,
         1,
         true,
         {}},
        {"robot discard",
         [](M& m, CardData* d, Vector3 p, M::Completed c) { m.RobotPlayerDiscardCard(d, p, c); },
         false,
         0.33f,
         0.3f,
         To::DiscardPile,
         1,
         false,
         {}},
        {"robot declare",
         [](M& m, CardData* d, Vector3 p, M::Completed c) {
             m.RobotPlayerDeclareDiscardCard(d, p, c);
         },
         false, 0.33f, 1.1f, To::DiscardPile, 1, false, GameAudioSounds::Declare},
        {"human discard",
         [](M& m, CardData* d, Vector3 p, M::Completed c) { m.Player0DiscardCard(d, p, c); },
         false,
         1,
         0.3f,
         To::DiscardPile,
         1,
         false,
         {}},
        {"human declare",
         [](M& m, CardData* d, Vector3 p, M::Completed c) { m.Player0DeclareDiscardCard(d, p, c); },
         false, 1, 1.1f, To::DiscardPile, 1, false, GameAudioSounds::Declare},
        {"first discard",
         [](M& m, CardData* d, Vector3, M::Completed c) { m.DiscardFirstCard(d, c); },
         false,
         1,
         0.3f,
         To::DiscardPile,
         1,
         false,
         {}},
    };
    CardData* card =
        model_.Card(GameModel::CardId(0, rummy::CardSuit::Heart, rummy::CardRank::Rank9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events_.clear();
        // A clip started by an earlier row could still be playing, and the check below demands
        // that no sound but this row's own is heard.
        for (std::string_view s : kSoundNames) Sound(s)->Stop();
        CardComponent* view =
            c.closedView ? moves_->ClosedCardToMove() : moves_->DiscardCardToMove();
        // 0.7 matches neither start scale in the table, 1 nor 0.33, so it shows whether a flight
        // sets the scale or leaves it, as the two robot draws do.
        view->GetNode().Rect().SetUniformScale(0.7f);

        c.fly(*moves_, card, Seat(), Note("landed"));
        EXPECT_TRUE(Shown(view));
        EXPECT_FLOAT_EQ(Scale(view), c.startScale < 0 ? 0.7f : c.startScale);
        for (std::string_view s : kSoundNames) {
            EXPECT_EQ(Sound(s)->IsPlaying(), s == c.sound) << s;
        }
        // The manager receives no CardData for this draw, so the view has none: IValue() is -1 and
        // the front stays hidden.
        if (std::string_view(c.name) == "robot closed draw") {
            EXPECT_EQ(view->IValue(), -1) << "a robot's closed draw flies face down";
            EXPECT_FALSE(FindInSubtree(view->GetNode(), "CardFront")->ActiveSelf());
        } else {
            EXPECT_EQ(view->GetCardData(), card);
        }

        // Brackets the landing. A 0.3 s flight is checked at 0.25 s, still flying, and at 0.35 s,
        // done; a 1.1 s declare at 1.05 s and 1.15 s.
        RunFor(c.duration - 0.05);
        EXPECT_TRUE(moves_->IsFlying());
        EXPECT_EQ(std::count(events_.begin(), events_.end(), "landed"), 0);
        RunFor(0.1);
        std::vector<std::string> expected;
        if (c.beforeDraw) expected.push_back("before-draw");
        expected.push_back("landed");
        // The pile's top is refreshed after the callback, and only by flights that end on the
        // discard pile.
        if (c.to == To::DiscardPile) expected.push_back("top-refreshed");
        EXPECT_EQ(events_, expected);
        EXPECT_FALSE(Shown(view));
        EXPECT_FALSE(moves_->IsFlying());
        ExpectNear(view->GetNode().Rect().Position(),
                   c.to == To::Seat ? Seat() : Pile("DiscardPile"));
        EXPECT_NEAR(Scale(view), c.endScale, 1e-4);
    }
}

TEST_F(CardMoveManagerTest, TheDeclareFlightHoldsTheCardLargeAtTheTableCentre) {
    moves_->Player0DeclareDiscardCard(model_.Card(7), Seat(), {});
    // Well inside the 1.1 s flight, when the card is held at the origin at its declare scale
    // before it goes on to the pile.
    RunFor(0.5);
    CardComponent* view = moves_->DiscardCardToMove();
    ExpectNear(view->GetNode().Rect().Position(), {0, 0, 0});
    EXPECT_NEAR(Scale(view), CardViewConstants::DeclareCardScale, 1e-4);
}

TEST_F(CardMoveManagerTest, ANewFlightCompletesTheRunningOneBeforeItsCardShows) {
    CardData* first = model_.Card(10);
    CardData* second = model_.Card(20);
    CardComponent* discard = moves_->DiscardCardToMove();
    CardData* shownAtLanding = nullptr;
    Vector3 positionAtLanding;
    moves_->Player0DiscardCard(first, Seat(), [&] {
        events_.push_back("first landed");
        shownAtLanding = discard->GetCardData();
        positionAtLanding = discard->GetNode().Rect().Position();
    });
    Frames(5);
    ASSERT_TRUE(moves_->IsFlying());

    // No frame runs between this call and the checks, so the old flight must finish inside it: the
    // view jumps to the pile, the first callback runs, the top is refreshed, and only then does
    // the view take the second card and restart at PlayerCardScale.
    moves_->RobotPlayerDiscardCard(second, Seat(), Note("second landed"));
    EXPECT_EQ(events_, (std::vector<std::string>{"first landed", "top-refreshed"}));
    EXPECT_EQ(shownAtLanding, first) << "the first callback ran before the new card showed";
    ExpectNear(positionAtLanding, Pile("DiscardPile"));
    EXPECT_EQ(discard->GetCardData(), second);
    EXPECT_TRUE(Shown(discard));
    EXPECT_FLOAT_EQ(Scale(discard), CardViewConstants::PlayerCardScale);

    RunFor(0.4);
    EXPECT_EQ(events_, (std::vector<std::string>{"first landed", "top-refreshed", "second landed",
                                                 "top-refreshed"}));
}

TEST_F(CardMoveManagerTest, ACompletedFlightOfTheOtherViewHidesThatView) {
    moves_->DrawClosedCardToRobotPlayer(Seat(), Note("drawn"));
    Frames(3);
    // The new flight uses the discard view, so the closed view must be hidden as its draw is
    // completed. That draw ends at a seat, which is why no "top-refreshed" follows "drawn".
    moves_->Player0DiscardCard(model_.Card(1), Seat(), Note("discarded"));
    EXPECT_EQ(events_, std::vector<std::string>{"drawn"});
    EXPECT_FALSE(Shown(moves_->ClosedCardToMove()));
    EXPECT_TRUE(Shown(moves_->DiscardCardToMove()));
}

TEST_F(CardMoveManagerTest, AFlightStartedFromACallbackKeepsItsViewShown) {
    // The second flight starts inside the first one's callback and uses the same view. Hiding the
    // view unconditionally after the callback would make the second card fly unseen.
    moves_->Player0DiscardCard(model_.Card(1), Seat(), [&] {
        moves_->DiscardFirstCard(model_.Card(2), Note("second landed"));
    });
    // The first flight landed at 0.3 s, so the second is about 0.1 s in and must still be flying;
    // the next 0.4 s carries it past its end.
    RunFor(0.4);
    EXPECT_TRUE(moves_->IsFlying());
    EXPECT_TRUE(Shown(moves_->DiscardCardToMove()));
    EXPECT_EQ(moves_->DiscardCardToMove()->IValue(), 2);
    RunFor(0.4);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "second landed"), 1);
    EXPECT_FALSE(Shown(moves_->DiscardCardToMove()));
}

// A robot draw shrinks the view to PlayerCardScale and does not reset it at the start, so the next
// one begins small, whereas human draws set the scale to 1 first. The first flight here also lands
// with an empty callback.
TEST_F(CardMoveManagerTest, RobotDrawsStartAtTheScaleThePreviousDrawLeft) {
    moves_->DrawClosedCardToRobotPlayer(Seat(), {});
    RunFor(0.4);
    moves_->DrawClosedCardToRobotPlayer(Seat(), {});
    EXPECT_NEAR(Scale(moves_->ClosedCardToMove()), CardViewConstants::PlayerCardScale, 1e-4);
}

TEST_F(CardMoveManagerTest, LeavingTheTableDuringAFlightNeverCallsItBack) {
    moves_->RobotPlayerDeclareDiscardCard(model_.Card(4), Seat(), Note("landed"));
    Frames(10);
    // Takes the manager and both views with it, so cards_ and moves_ must not be used after this.
    cards_->Destroy();
    // Outlasts the 1.1 s declare, so a move left running would have landed and added to events_.
    RunFor(1.5);
    EXPECT_TRUE(events_.empty());
}

TEST_F(CardMoveManagerTest, ClearAtARoundStartDropsTheFlightAndHidesTheViews) {
    moves_->DrawClosedCardToPlayer0(model_.Card(4), Seat(), Note("old round"));
    Frames(4);
    // Unlike a new flight, Clear does not complete the running one: neither its callback nor a
    // hook may reach the new round.
    moves_->Clear();
    EXPECT_FALSE(moves_->IsFlying());
    EXPECT_FALSE(Shown(moves_->ClosedCardToMove()));
    EXPECT_FALSE(Shown(moves_->DiscardCardToMove()));
    RunFor(0.5);
    EXPECT_TRUE(events_.empty());

    // The hooks are set once in SetUp and must survive Clear, which the "top-refreshed" after this
    // flight shows.
    moves_->DiscardFirstCard(model_.Card(5), Note("new round"));
    RunFor(0.4);
    EXPECT_EQ(events_, (std::vector<std::string>{"new round", "top-refreshed"}));
}

TEST_F(CardMoveManagerTest, TheDropZoneEndsAtTheEdgeOfBigDiscardArea) {
    // The zone is BigDiscardArea, 240 by 320, and not the smaller DiscardPile at the same centre.
    // Points half a pixel to either side of an edge pin the boundary.
    engine::Rect r = scene_.ScreenRect(area_);
    ASSERT_GT(r.width, 200.f);
    const float e = 0.5f;
    EXPECT_TRUE(moves_->InBigDiscardedArea({r.x + r.width / 2, r.y + r.height / 2}));
    EXPECT_TRUE(moves_->InBigDiscardedArea({r.x + e, r.y + e}));
    EXPECT_FALSE(moves_->InBigDiscardedArea({r.x - e, r.y + r.height / 2}));
    EXPECT_FALSE(moves_->InBigDiscardedArea({r.x + r.width + e, r.y + r.height / 2}));
    EXPECT_FALSE(moves_->InBigDiscardedArea({r.x + r.width / 2, r.y + r.height + e}));
}

TEST_F(CardMoveManagerTest, TheSoundBankPlaysByNameAndIgnoresUnknownNames) {
    sounds_->PlayTimeCountDown();
    EXPECT_TRUE(Sound(GameAudioSounds::TimeCountDown)->IsPlaying());
    sounds_->StopTimeCountDown();
    EXPECT_FALSE(Sound(GameAudioSounds::TimeCountDown)->IsPlaying());
    // An unknown name must do nothing, and the Win sound that follows shows the bank still works.
    sounds_->Play("NoSuchSound");
    sounds_->PlayWin();
    EXPECT_TRUE(Sound(GameAudioSounds::Win)->IsPlaying());
    RunFor(0.6);
    EXPECT_FALSE(Sound(GameAudioSounds::Win)->IsPlaying()) << "a clip of 0.5 s has ended";
}

TEST_F(CardMoveManagerTest, EveryTableSoundHasAClipInThePackage) {
    for (std::string_view name : kSoundNames) {
        auto clip = package_->LoadAssetSync<engine::AudioClip>(name);
        ASSERT_NE(clip.Result(), nullptr) << name << ": " << clip.Error();
        // The length is copied out before Release, after which the clip is not touched.
        float length = clip.Result()->Length();
        if (name == GameAudioSounds::TimeCountDown) {
            EXPECT_NEAR(length, 10.0f, 0.01f) << "ticks through the turn's last 10 s";
        } else {
            EXPECT_GT(length, 0.02f) << name;
            EXPECT_LT(length, 2.0f) << name;
        }
        clip.Release();
    }
}

}  // namespace
}  // namespace quillo
