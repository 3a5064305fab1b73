// The human's hand on the headless table: the deal, the groupings on two rows, the frames, and
// the player's taps and drags, scripted through the event system as a finger would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RoundTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Text.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/HandLayout.h"
#include "game/rummy/Player0GroupFrame.h"
#include "game/rummy/Player0GroupFrameManager.h"
#include "game/rummy/Player0HandGroup.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/rummy/RummyEvents.h"
#include "game/rummy/rules/HandCardsModel.h"

namespace quillo::testing {
namespace {

using rummy::CardData;
using rummy::CardGroupType;
using rummy::CardSuit;
using rummy::HandGroupType;

constexpr CardSuit kD = CardSuit::Diamond;
constexpr CardSuit kC = CardSuit::Club;
constexpr CardSuit kH = CardSuit::Heart;
constexpr CardSuit kS = CardSuit::Spade;

// Only suit and rank are needed, so {kH, R(0)} means the copy in deck 0 and {kS, R(0), 1} its twin
// in deck 1. The rank is an index from 0 to 12 that Card() casts to CardRank.
struct CardName {
    CardSuit suit;
    int rank;
    int deck = 0;
};

// A typical test runs in a fixed order: OpenHumanTurn waits for the human's draw turn and picks
// base_, Hand and R name cards around the wild rank, ArrangeHand deals them, ShowGrouping lays
// them out and unlocks the hand, and Tap or DragTo plays the finger. R and Hand depend on the wild
// rank, so they mean nothing before OpenHumanTurn. Toasts and winners are collected from the event
// bus over the whole test, and the checks read model and view side by side.
class HandViewTest : public RoundTest {
protected:
    explicit HandViewTest(bool draw = false) : RoundTest(false, draw) {}

    void SetUp() override {
        RoundTest::SetUp();
        // Both listeners capture this, so they must be unregistered in TearDown, before the
        // fixture and its vectors are gone.
        toastListener_ = LumoEventBus::Instance().AddListener<EventID::OnShowToast>(
            [this](const std::string& text, float, float) { toasts_.push_back(text); });
        overListener_ = LumoEventBus::Instance().AddListener<EventID::OnGameOver>(
            [this](rummy::PlayerNo winner) { winners_.push_back(winner); });
    }
    void TearDown() override {
        // The handles are still empty if SetUp ended before filling them, hence the checks.
        if (toastListener_) toastListener_->Unregister();
        if (overListener_) overListener_->Unregister();
    }

    // A table of three seats (no newbie guide) where it is the human's turn to draw.
    void OpenHumanTurn() {
        ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 100)));
        // All three conditions are needed: the turn can reach the human while the hand is still
        // locked by the deal or its grouping, and touches count only on an unlocked hand.
        ASSERT_TRUE(app_.RunUntil(
            [&] {
                return Model().IsCurrent(&Human()) &&
                       Human().playerTurnState == rummy::PlayerTurnState::Draw &&
                       !HandView().gestureLocked;
            },
            40));
        // Offsets 0 to 4 never meet the wild rank. With wild rank 5 the base is 6 and the ranks
        // used are 6 to 10; with wild rank 6 the base is 1 and they are 1 to 5.
        base_ = Cards().WildRank() <= 5 ? 6 : 1;
    }

    // A rank index `offset` above a base that keeps runs of five clear of the wild rank.
    int R(int offset) const { return base_ + offset; }
    // The named cards, then single cards of clubs, diamonds and spades up to 13 that group with
    // nothing: ranks neither wild nor named, a suit's ranks at least three apart.
    std::vector<CardName> Hand(std::vector<CardName> named) {
        // Collects the ranks a filler may use. The wild rank is left out because a wild card could
        // complete a group, and named ranks because a filler could then join the cards under test.
        std::vector<int> ranks;
        for (int rank = 0; rank < 13; ++rank) {
            bool used = rank == Cards().WildRank();
            for (const CardName& n : named) used |= n.rank == rank;
            if (!used) ranks.push_back(rank);
        }
        const CardSuit suits[] = {kC, kD, kS};
        // Takes at most 13 named cards, since the subtraction is unsigned. Four named hearts leave
        // nine fillers to find.
        const std::size_t needed = 13 - named.size();
        // Short of ranks, a rank comes back in the next suit.
        for (std::size_t i = 0; i < needed; ++i) {
            // Adding the pass to the suit index keeps a repeated rank from naming the same card
            // twice. With wild rank 0 and ranks 6 to 9 named, eight ranks are free: the first
            // filler is the club of rank 1, and the ninth returns to rank 1 as a diamond.
            const std::size_t pass = i / ranks.size();
            const std::size_t k = i % ranks.size();
            named.push_back({suits[(k + pass) % 3], ranks[k]});
        }
        return named;
    }
    // Returns the model's own card, so tests compare pointers and the two copies of one face stay
    // distinct.
    CardData* Card(CardName name) {
        return Model().Card(rummy::GameModel::CardId(name.deck, name.suit,
                                                     static_cast<rummy::CardRank>(name.rank)));
    }

    // Gives the human exactly these cards, dealt afresh. Every card stays in one place: a
    // wanted card leaves the closed pile or a robot's hand, and the human's old cards take the
    // robots' places or go onto the discard pile.
    std::vector<CardData*> ArrangeHand(const std::vector<CardName>& names) {
        // Keeps the order of the names, so in the returned vector cards[i] is the card named at
        // position i.
        std::vector<CardData*> wanted;
        for (const CardName& n : names) wanted.push_back(Card(n));
        // The discard pile goes back into the closed pile first, so every wanted card can be
        // taken from a pile or a robot.
        Cards().RefillClosedPile();
        std::vector<CardData*> old = Human().handCards();
        // Cards the human must give up. For 13 old and 13 wanted cards there are as many spares as
        // wanted cards still to be fetched: if four are already held, nine are spare and nine are
        // missing, so giveSpare cannot run out.
        std::vector<CardData*> spare;
        for (CardData* card : old) {
            if (std::find(wanted.begin(), wanted.end(), card) == wanted.end())
                spare.push_back(card);
        }
        // Overwrites the taken card in place, so the robot's hand keeps its size and the positions
        // of its other cards. The card must be in that hand.
        auto giveSpare = [&](std::vector<CardData*>& hand, CardData* taken) {
            auto it = std::find(hand.begin(), hand.end(), taken);
            *it = spare.back();
            spare.pop_back();
        };
        for (CardData* card : wanted) {
            if (std::find(old.begin(), old.end(), card) != old.end()) continue;
            // The wild card itself may not be asked for. A test that wants cards of the wild rank
            // has to pick another suit, as the auto-discard test does.
            EXPECT_NE(card, Cards().WildCardData());
            // A non-null result means the closed pile gave up the card. Then found is already true
            // and the loop below changes no robot's hand; otherwise the first robot holding the
            // card swaps it for a spare.
            bool found = Cards().AssignNextCard(card->id) != nullptr;
            for (GamePlayer* seat : Model().WorkingGamePlayers()) {
                auto& hand = seat->handCards();
                if (!found && seat != &Human() &&
                    std::find(hand.begin(), hand.end(), card) != hand.end()) {
                    giveSpare(hand, card);
                    found = true;
                }
            }
            EXPECT_TRUE(found) << "card " << card->id << " is nowhere to take from";
        }
        // What is left are the spares no robot took. If nine cards were missing and two of them
        // came from robots, seven go onto the discard pile, and the top card is brought up to date
        // once after them.
        for (CardData* card : spare) Cards().DiscardCard(card);
        Cards().UpdateDiscardTopCardAfterDiscard();

        // The views go before the model's cards, and both before the deal, because
        // AsyncSetInitCards fills the human's hand itself; cards left in it would stand beside the
        // new ones.
        HandView().Clear();
        Human().handCards().clear();
        bool dealt = false;
        HandView().AsyncSetInitCards(wanted, [&] { dealt = true; }).Forget();
        EXPECT_TRUE(app_.RunUntil([&] { return dealt; }, 5));
        // The wild marks and the best grouping are worked out again for the new cards. The hand is
        // still locked at this point: it opens once a grouping has been laid out, which
        // ShowGrouping does.
        HandView().UpdateWildCard();
        Human().SearchBestAutoGroup();
        return wanted;
    }

    // Shows the grouping: runs and sets as given, the other cards loose in the given order.
    void ShowGrouping(const std::vector<std::vector<CardData*>>& runsAndSets,
                      const std::vector<CardData*>& loose) {
        rummy::HandGroupInfo info;
        // The type comes from the first two cards alone: equal ranks make a set, anything else a
        // run, so each inner list needs at least two cards. Neither order nor validity is checked,
        // which lets a test show a run out of order.
        for (const auto& cards : runsAndSets) {
            rummy::CardGroup& group = info.groups[info.groupCount++];
            group.cards = cards;
            group.groupType =
                cards[0]->rank == cards[1]->rank ? CardGroupType::PureSet : CardGroupType::PureSeq;
        }
        info.looseCards = loose;
        HandView().ApplyGroupInfo(info, nullptr, nullptr);
        // Waits for the layout to finish, so that positions, rows and frames can be read and the
        // hand accepts touches when the test goes on.
        ASSERT_TRUE(Settle());
    }

    // The lock is the sign that a layout or drop is still under way. A hand that is not locked yet
    // also counts as settled, so callers that start something first give it time to begin.
    bool Settle() {
        return app_.RunUntil([&] { return !HandView().gestureLocked; }, 5);
    }

    // Null once the card has left the hand; the discard tests rely on that to see the view gone.
    CardComponent* View(const CardData* card) {
        return HandView().GetCardComponentByCardData(card);
    }
    Player0HandGroup* GroupOf(const CardData* card) {
        CardComponent* view = View(card);
        return view ? view->GetPlayer0HandGroup() : nullptr;
    }

    engine::Camera* UiCamera() { return app_.Window()->uiCamera.Get(); }
    engine::Vector2 Screen(engine::Vector3 world) {
        return UiCamera()->WorldToScreenPoint(world).XY();
    }
    // A point on the card's visible left part (the next card of its group covers the rest).
    engine::Vector2 ScreenOf(CardComponent* view) {
        // Cards are 100 wide and stand 50 apart within a group, so a covered card shows only the
        // strip from -50 to 0 around its centre. -25 is the middle of that strip; a touch at the
        // centre would fall on the edge of the next card.
        return Screen(view->Rect().TransformPoint({-25, 0, 0}));
    }
    engine::Vector2 DiscardArea() {
        engine::Node* area = FindBoundNode(Cards().GetNode(), "BigDiscardArea");
        return Screen(area->Rect().Position());
    }

    void Tap(CardComponent* view) {
        ASSERT_TRUE(app_.Events().TapAt(ScreenOf(view)));
        app_.RunFor(0.1);
    }
    void DragTo(CardComponent* view, engine::Vector2 to) {
        ASSERT_TRUE(app_.Events().DragAt(ScreenOf(view), to, 6));
        // Time runs before Settle so that the release is handled and the hand has locked for the
        // drop; otherwise Settle could report the state from before it.
        app_.RunFor(0.15);
        ASSERT_TRUE(Settle());
    }

    // False also when the sound has no source or the source has no AudioSource. The sorting test
    // therefore sees the sound play once before it expects silence.
    bool Playing(std::string_view sound) {
        auto* source = GameRuntime::Instance()->gameAudioSounds()->Source(sound);
        auto* audio = source ? source->GetNode().GetComponent<engine::AudioSource>() : nullptr;
        return audio && audio->IsPlaying();
    }
    // Counts since the start of the test, as toasts_ is never cleared. An unchanged count after
    // another tap shows that no further toast was raised.
    int Count(std::string_view toast) const {
        return static_cast<int>(std::count(toasts_.begin(), toasts_.end(), std::string(toast)));
    }

    // Expects a hand of 13 on the human's draw turn. Both conditions matter: the fourteenth view
    // can exist while the hand is still locked for laying it out.
    void DrawClosedCard() {
        Cards().DoDrawClosedCard();
        ASSERT_TRUE(app_.RunUntil(
            [&] { return HandView().HandViewCount() == 14 && !HandView().gestureLocked; }, 5));
    }

    int base_ = 1;
    std::vector<std::string> toasts_;
    std::vector<rummy::PlayerNo> winners_;
    std::shared_ptr<IEventListener> toastListener_;
    std::shared_ptr<IEventListener> overListener_;
};

TEST_F(HandViewTest, DealSpreadsBothRowsAndCompletesWhenTheLastCardLands) {
    OpenHumanTurn();
    std::vector<CardData*> cards =
        ArrangeHand(Hand({{kH, R(0)}, {kH, R(1)}, {kH, R(2)}, {kH, R(3)}}));
    ASSERT_EQ(HandView().HandViewCount(), 13);
    std::vector<CardComponent*> views = HandView().HandViews();
    // Both rows are 720 wide. Six cards stand 120 apart from -300 to 300; seven stand about 102.9
    // apart, from -360 + 51.4 = -308.6 to 308.6.
    const float step = 720.0f / 7;
    for (int i = 0; i < 13; ++i) {
        const float x = i < 6 ? -300 + 120.0f * i : -360 + step / 2 + step * (i - 6);
        EXPECT_NEAR(views[i]->FinalLocalPosition.x, x, 0.05f) << "card " << i;
        EXPECT_NEAR(views[i]->FinalLocalPosition.y, views[i < 6 ? 0 : 6]->FinalLocalPosition.y,
                    0.01f);
        // The order rises through both rows without a gap, from 6 on the first card to 18 on the
        // last, so a later card is drawn over an earlier one.
        EXPECT_EQ(views[i]->SortingOrder(), 6 + i);
        EXPECT_EQ(views[i]->GetCardData(), cards[i]);
    }
    EXPECT_GT(views[0]->FinalLocalPosition.y, views[6]->FinalLocalPosition.y);
    // Dealing locks the hand until a grouping has been laid out.
    EXPECT_TRUE(HandView().gestureLocked);
}

TEST_F(HandViewTest, DealtCardsLandOneByOne) {
    OpenHumanTurn();
    HandView().Clear();
    std::vector<CardData*> cards = Human().handCards();
    // Emptied first because the deal puts the cards back itself; the size check at the end shows
    // that it did, and without doubles.
    Human().handCards().clear();
    int landedAt = -1;
    int frame = 0;
    HandView().AsyncSetInitCards(cards, [&] { landedAt = frame; }).Forget();
    // Steps a single frame at a time, so the callback records the frame in which the last card
    // landed. The limit of 200 ends the loop if it never comes, and landedAt then stays -1.
    for (; frame < 200 && landedAt < 0; ++frame) app_.RunFor(TableApp::kFrame);
    // The last of 13 flights starts 12 x 0.08 s and 12 frames after the first and takes 0.5 s.
    const int expected = static_cast<int>((12 * 0.08 + 0.5) * 60) + 12;
    // 0.96 s of staggered starts plus 0.5 s of flight are 87.6 frames at 60 per second, cut to 87;
    // with the 12 extra frames that makes 99, so 96 to 102 passes.
    EXPECT_NEAR(landedAt, expected, 3);
    EXPECT_EQ(Human().handCards().size(), 13u);
}

TEST_F(HandViewTest, GroupingFillsTheFirstRowThenTheSecond) {
    OpenHumanTurn();
    std::vector<CardData*> cards =
        ArrangeHand(Hand({{kH, R(0)}, {kH, R(1)}, {kH, R(2)}, {kS, R(0), 1}}));
    std::vector<CardData*> run(cards.begin(), cards.begin() + 3);
    std::vector<CardData*> loose(cards.begin() + 3, cards.end());

    // One run of three and ten loose cards: the run and the three heaviest loose cards on top.
    ShowGrouping({run}, loose);
    // These references stay bound to the view's two rows. The second hand below refills the same
    // rows, so they are read again without being fetched anew.
    HandRow& first = HandView().firstRowGroups();
    HandRow& second = HandView().secondRowGroups();
    // The run counts as one group, so three cards in a run and three singles make four groups with
    // six cards. The other seven singles go below in the order given.
    ASSERT_EQ(first.Count(), 4);
    EXPECT_EQ(first.At(0)->groupType, HandGroupType::Seq);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(first.At(i + 1)->CardAt(0)->GetCardData(), loose[i]);
    ASSERT_EQ(second.Count(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(second.At(i)->CardAt(0)->GetCardData(), loose[3 + i]);

    // A run of three and one of four fill the first row (seven cards); six singles below.
    std::vector<CardData*> longRun = ArrangeHand(
        Hand({{kH, R(0)}, {kH, R(1)}, {kH, R(2)}, {kS, R(0)}, {kS, R(1)}, {kS, R(2)}, {kS, R(3)}}));
    ShowGrouping(
        {{longRun[0], longRun[1], longRun[2]}, {longRun[3], longRun[4], longRun[5], longRun[6]}},
        {longRun.begin() + 7, longRun.end()});
    ASSERT_EQ(first.Count(), 2);
    EXPECT_EQ(first.At(1)->CardCount(), 4);
    EXPECT_EQ(second.Count(), 6);

    // The first row's groups are laid out as the row arithmetic says, cards half a card apart.
    const float left0 = HandLayout::PlanRow(std::vector<int>{3, 4}).lefts[0];
    CardComponent* firstCard = first.At(0)->CardAt(0);
    CardComponent* secondCard = first.At(0)->CardAt(1);
    EXPECT_NEAR(firstCard->FinalLocalPosition.x, left0 + 50, 0.05f);
    EXPECT_NEAR(secondCard->FinalLocalPosition.x - firstCard->FinalLocalPosition.x, 50, 0.05f);
    EXPECT_EQ(first.At(1)->CardAt(0)->SortingOrder(), 9);

    // Each run shows a frame with its life, drawn just above its cards.
    Player0GroupFrame* frame = first.At(0)->GroupFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetNode().ActiveSelf());
    // The frame takes the order just below the next run's first card at 9. The second run's four
    // cards fill 9 to 12, which puts its own frame at 13.
    EXPECT_EQ(frame->SortingOrder(), 8);
    EXPECT_EQ(frame->TipText()->text, "First Life");
    ASSERT_NE(first.At(1)->GroupFrame(), nullptr);
    EXPECT_EQ(first.At(1)->GroupFrame()->TipText()->text, "Second Life");
    EXPECT_EQ(first.At(1)->GroupFrame()->SortingOrder(), 13);
    // The manager keeps its unused frames as inactive nodes, so only the active ones are counted.
    // This also shows that the frame of the earlier single-run layout was not left on screen.
    int shown = 0;
    for (Player0GroupFrame* f : HandView().player0GroupFrameManager()->Frames()) {
        shown += f->GetNode().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 2);
}

TEST_F(HandViewTest, TapBeforeTheDrawPicksTheCardAndAsksForADraw) {
    OpenHumanTurn();
    CardComponent* card = HandView().HandViews()[3];
    // Taken before the tap as the reference height. A picked card is raised by 20 from here and
    // must come back to exactly this height when tapped again.
    const engine::Vector3 rest = card->FinalLocalPosition;
    Tap(card);
    EXPECT_EQ(HandView().focusedCard(), card);
    EXPECT_NEAR(card->Rect().LocalPosition().y, rest.y + 20, 0.01f);
    EXPECT_EQ(Count(Player0HandGroupManager::ToastDrawFirst), 1);
    EXPECT_FALSE(GameRuntime::Instance()->gameBoardBottomArea()->DiscardButton()->interactable());

    // The second tap only puts the card down, so it must not ask for a draw again: the count stays
    // at 1.
    Tap(card);
    EXPECT_EQ(HandView().focusedCard(), nullptr);
    EXPECT_NEAR(card->Rect().LocalPosition().y, rest.y, 0.01f);
    EXPECT_EQ(Count(Player0HandGroupManager::ToastDrawFirst), 1);

    // With the drawn card in hand a picked card can be discarded by the button.
    DrawClosedCard();
    // The draw adds a view and lays the hand out again but keeps the existing views, so the
    // pointer from before the draw still names the same card.
    Tap(card);
    EXPECT_EQ(HandView().focusedCard(), card);
    EXPECT_TRUE(GameRuntime::Instance()->gameBoardBottomArea()->DiscardButton()->interactable());
    EXPECT_EQ(Count(Player0HandGroupManager::ToastDrawFirst), 1);
    Tap(card);
    EXPECT_FALSE(GameRuntime::Instance()->gameBoardBottomArea()->DiscardButton()->interactable());
}

TEST_F(HandViewTest, DragIntoARunOfTheOtherRowJoinsIt) {
    OpenHumanTurn();
    std::vector<CardData*> cards =
        ArrangeHand(Hand({{kH, R(0)}, {kH, R(1)}, {kH, R(2)}, {kH, R(3)}}));
    // The run on top, the fourth heart the last single of the second row.
    std::vector<CardData*> loose(cards.begin() + 4, cards.end());
    // Placed last on purpose: the first three loose cards fill up the top row beside the run, so
    // only a card further back starts in the second row and makes the drag cross rows.
    loose.push_back(cards[3]);
    ShowGrouping({{cards[0], cards[1], cards[2]}}, loose);
    Player0HandGroup* run = GroupOf(cards[0]);
    ASSERT_EQ(run->RowGroups, &HandView().firstRowGroups());
    ASSERT_EQ(GroupOf(cards[3])->RowGroups, &HandView().secondRowGroups());
    // Counted before the drag, since the fourth heart was a group of its own and that group has to
    // disappear from the row when the card joins the run.
    const int secondRowGroups = HandView().secondRowGroups().Count();

    DragTo(View(cards[3]), ScreenOf(View(cards[2])));
    Player0HandGroup* joined = GroupOf(cards[3]);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->groupType, HandGroupType::Seq);
    EXPECT_EQ(joined->RowGroups, &HandView().firstRowGroups());
    ASSERT_EQ(joined->CardCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(joined->CardAt(i)->GetCardData(), cards[i]);
    EXPECT_EQ(HandView().secondRowGroups().Count(), secondRowGroups - 1);
    EXPECT_EQ(joined->GroupFrame()->TipText()->text, "First Life");
    // A finished drop must also let go of the dragged card and clear the highlights; leftovers
    // would affect the next touch.
    EXPECT_EQ(HandView().focusedCard(), nullptr);
    EXPECT_TRUE(HandView().highlightedCards().empty());
    // Every card rests where the layout put it.
    for (CardComponent* view : HandView().HandViews()) {
        engine::Vector3 at = view->Rect().LocalPosition();
        EXPECT_NEAR(at.x, view->FinalLocalPosition.x, 0.01f);
        EXPECT_NEAR(at.y, view->FinalLocalPosition.y, 0.01f);
    }
}

TEST_F(HandViewTest, DropBetweenTwoSinglesMakesAnOrderedRun) {
    OpenHumanTurn();
    // A run of spades on top with the 7 of hearts as a single; the second row ends with the
    // 8 and 9 of hearts and one more single card.
    std::vector<CardData*> cards =
        ArrangeHand(Hand({{kS, R(0)}, {kS, R(1)}, {kS, R(2)}, {kH, R(0)}, {kH, R(1)}, {kH, R(2)}}));
    // The order decides the rows. The first three, cards 3, 6 and 7, go on top beside the spades;
    // the other seven go below, where cards 4 and 5 are neighbours and card 12 closes the row.
    std::vector<CardData*> loose = {cards[3],  cards[6],  cards[7], cards[8], cards[9],
                                    cards[10], cards[11], cards[4], cards[5], cards[12]};
    ShowGrouping({{cards[0], cards[1], cards[2]}}, loose);
    ASSERT_EQ(GroupOf(cards[3])->RowGroups, &HandView().firstRowGroups());
    Player0HandGroup* eight = GroupOf(cards[4]);
    ASSERT_EQ(eight->RowGroups, &HandView().secondRowGroups());

    // Between the two hearts of the second row.
    engine::Vector2 between = (ScreenOf(View(cards[4])) + ScreenOf(View(cards[5]))) / 2;
    // ScreenOf aims left of each card's centre, so the midpoint of two such points also lies left
    // of the middle between the cards; the 8 moves the drop to the right.
    between.x += 8;
    DragTo(View(cards[3]), between);
    Player0HandGroup* run = GroupOf(cards[3]);
    ASSERT_EQ(run->groupType, HandGroupType::Seq);
    EXPECT_EQ(run->RowGroups, &HandView().secondRowGroups());
    ASSERT_EQ(run->CardCount(), 3);
    EXPECT_EQ(run->CardAt(0)->GetCardData(), cards[3]);
    EXPECT_EQ(run->CardAt(1)->GetCardData(), cards[4]);
    EXPECT_EQ(run->CardAt(2)->GetCardData(), cards[5]);
    // Runs come first in a row, the single king after them.
    EXPECT_EQ(HandView().secondRowGroups().At(0), run);
    EXPECT_EQ(GroupOf(cards[12])->groupType, HandGroupType::Single);
}

TEST_F(HandViewTest, RefusedDropLeavesEveryGroupAsItWas) {
    OpenHumanTurn();
    std::vector<CardData*> cards =
        ArrangeHand(Hand({{kS, R(2)}, {kH, R(2)}, {kD, R(2)}, {kH, R(2), 1}}));
    ShowGrouping({{cards[0], cards[1], cards[2]}}, {cards.begin() + 3, cards.end()});
    Player0HandGroup* set = GroupOf(cards[0]);
    ASSERT_EQ(set->groupType, HandGroupType::Set);
    // A copy of the row's group pointers. Comparing it after the drop catches a group that was
    // rebuilt or moved, even if it holds the same cards as before.
    std::vector<Player0HandGroup*> before = HandView().firstRowGroups().Groups();

    // A second heart of that rank does not join the set.
    DragTo(View(cards[3]), ScreenOf(View(cards[1])));
    // The dropped heart is the first loose card and so started in this row too; the comparison
    // therefore covers its own single group as well as the set.
    EXPECT_EQ(HandView().firstRowGroups().Groups(), before);
    EXPECT_EQ(set->CardCount(), 3);
    EXPECT_EQ(GroupOf(cards[3])->groupType, HandGroupType::Single);
}

TEST_F(HandViewTest, DragOntoTheDiscardPileDiscardsOnlyAfterTheDraw) {
    OpenHumanTurn();
    std::vector<CardData*> cards = ArrangeHand(Hand({{kH, R(0)}, {kH, R(1)}, {kH, R(2)}}));
    ShowGrouping({{cards[0], cards[1], cards[2]}}, {cards.begin() + 3, cards.end()});
    CardData* middle = cards[1];
    const engine::Vector3 rest = View(middle)->FinalLocalPosition;
    // Remembered so that the refused discard can be checked against the very card that lay on top,
    // not just against the dragged one.
    CardData* top = Cards().TopDiscardCard();

    // Without a drawn card the drop is refused: the card flies back to its place in the run, and
    // neither the hand nor the pile changes.
    DragTo(View(middle), DiscardArea());
    EXPECT_EQ(HandView().HandViewCount(), 13);
    EXPECT_EQ(Cards().TopDiscardCard(), top);
    EXPECT_NEAR(View(middle)->Rect().LocalPosition().x, rest.x, 0.01f);
    EXPECT_NEAR(View(middle)->Rect().LocalPosition().y, rest.y, 0.01f);
    EXPECT_EQ(GroupOf(middle)->CardCount(), 3);

    // Now the hand holds 14, and the same drag brings it back to 13 with the middle card on top of
    // the pile and gone from both view and model.
    DrawClosedCard();
    DragTo(View(middle), DiscardArea());
    EXPECT_EQ(HandView().HandViewCount(), 13);
    EXPECT_EQ(Cards().TopDiscardCard(), middle);
    EXPECT_EQ(View(middle), nullptr);
    EXPECT_TRUE(std::find(Human().handCards().begin(), Human().handCards().end(), middle) ==
                Human().handCards().end());
    // The run that lost its middle card is two single cards now, after the row's groups.
    Player0HandGroup* low = GroupOf(cards[0]);
    Player0HandGroup* high = GroupOf(cards[2]);
    ASSERT_NE(low, high);
    EXPECT_EQ(low->groupType, HandGroupType::Single);
    EXPECT_EQ(high->groupType, HandGroupType::Single);
    EXPECT_EQ(low->RowGroups, &HandView().firstRowGroups());
    // Adds up the cards of all groups in both rows. 13 means that breaking up the run left no card
    // without a group and none in two groups.
    int grouped = 0;
    for (HandRow* row : {&HandView().firstRowGroups(), &HandView().secondRowGroups()}) {
        for (Player0HandGroup* group : row->Groups()) grouped += group->CardCount();
    }
    EXPECT_EQ(grouped, 13);
    // The flight lands and the next seat plays.
    ASSERT_TRUE(app_.RunUntil([&] { return !Model().IsCurrent(&Human()); }, 2));
    EXPECT_TRUE(winners_.empty());
}

TEST_F(HandViewTest, DropOntoItsOwnRunPutsTheRunInOrder) {
    OpenHumanTurn();
    std::vector<CardData*> cards = ArrangeHand(Hand({{kH, R(0)}, {kH, R(1)}, {kH, R(2)}}));
    ShowGrouping({{cards[1], cards[0], cards[2]}}, {cards.begin() + 3, cards.end()});
    Player0HandGroup* run = GroupOf(cards[0]);
    // Confirms that the layout kept the wrong order it was given; the correct order seen
    // afterwards must then come from the drop.
    ASSERT_EQ(run->CardAt(0)->GetCardData(), cards[1]);

    DragTo(View(cards[0]), ScreenOf(View(cards[2])));
    ASSERT_EQ(GroupOf(cards[0]), run);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run->CardAt(i)->GetCardData(), cards[i]);
}

TEST_F(HandViewTest, ADiscardLeavingZeroPointsWinsAndKeepsTheHandLocked) {
    OpenHumanTurn();
    // Three runs and a set: every card of the 13 in a valid group.
    int x = 0;
    while (x == Cards().WildRank() || (x >= R(0) && x <= R(3))) ++x;
    // x is the lowest rank that is neither wild nor used by the runs: with wild rank 0 the runs
    // start at 6 and x is 1, with wild rank 8 they start at 1 and x is 0. Runs of 3, 3 and 4 and
    // the set of 3 make 13, so no fillers are needed.
    std::vector<CardData*> cards = ArrangeHand({{kH, R(0)},
                                                {kH, R(1)},
                                                {kH, R(2)},
                                                {kS, R(0)},
                                                {kS, R(1)},
                                                {kS, R(2)},
                                                {kC, R(0)},
                                                {kC, R(1)},
                                                {kC, R(2)},
                                                {kC, R(3)},
                                                {kD, x},
                                                {kH, x},
                                                {kS, x}});
    Human().SearchBestAutoGroup();
    ASSERT_EQ(Human().GetHandGroupInfo().points, 0);
    // No grouping was shown here, so the hand is still locked from the deal; DrawClosedCard waits
    // until the layout after the draw opens it for the drag.
    DrawClosedCard();
    // The drawn card is appended to the hand. Discarding this one leaves exactly the 13 cards that
    // score zero.
    CardData* drawn = Human().handCards().back();

    DragTo(View(drawn), DiscardArea());
    EXPECT_EQ(Cards().TopDiscardCard(), drawn);
    ASSERT_TRUE(app_.RunUntil([&] { return !winners_.empty(); }, 2));
    EXPECT_EQ(winners_, std::vector<rummy::PlayerNo>{rummy::PlayerNo::Player0});
    // The round regroups the hand for the declare board; it stays locked against touches.
    app_.RunFor(1.5);
    EXPECT_TRUE(Model().IsGameOver);
    EXPECT_TRUE(HandView().gestureLocked);
    // Checked again after the extra time, because the regrouping for the declare board must not
    // announce the winner a second time.
    EXPECT_EQ(winners_.size(), 1u);
}

TEST_F(HandViewTest, SortingAnAlreadySortedHandSaysSo) {
    OpenHumanTurn();
    auto* bottom = GameRuntime::Instance()->gameBoardBottomArea();
    // The hand shown in the order it came in, so the first sort moves cards.
    std::vector<CardData*> cards = Human().handCards();
    ShowGrouping({}, cards);
    HandView().BestSortAsGroups(nullptr, nullptr);
    // Only a short step, so the sound is caught while it plays; waiting for the hand to settle
    // first could outlast it.
    app_.RunFor(0.05);
    EXPECT_TRUE(Playing(GameAudioSounds::BestSortChanged));
    ASSERT_TRUE(Settle());
    // Lets the first sort's sound run out. Otherwise the silence expected after the second sort
    // could fail because of the first.
    app_.RunFor(1.5);
    EXPECT_EQ(Count(Player0HandGroupManager::ToastAlreadyBestSort), 0);

    // The second sort goes through the button, so the tap's path to the hand is covered too.
    // Nothing moves this time: the toast appears once and the sound stays silent.
    ASSERT_TRUE(app_.Events().TapAt(Screen(bottom->SortButton()->Rect().Position())));
    app_.RunFor(0.1);
    ASSERT_TRUE(Settle());
    app_.RunFor(0.05);
    EXPECT_EQ(Count(Player0HandGroupManager::ToastAlreadyBestSort), 1);
    EXPECT_FALSE(Playing(GameAudioSounds::BestSortChanged));
}

TEST_F(HandViewTest, AutoDiscardTakesThatVeryCardNotOneOfTheSameFace) {
    OpenHumanTurn();
    const int wild = Cards().WildRank();
    ASSERT_GE(wild, 0);
    // ArrangeHand refuses the wild card itself, so hearts give way to spades when the wild card is
    // a heart.
    const CardSuit suit = Cards().WildCardData()->suit == kH ? kS : kH;
    // Both copies of a wild-rank card; the second came from the discard pile and is plain.
    std::vector<CardData*> cards = ArrangeHand(Hand({{suit, wild, 0}, {suit, wild, 1}}));
    CardData* joker = cards[0];
    CardData* plain = cards[1];
    ASSERT_TRUE(joker->isJoker);
    // From here the two cards share suit and rank and differ only in identity and in this flag. A
    // discard that looked its card up by face could take the wrong one.
    plain->isJoker = false;
    // Needed again because the flag changed after ArrangeHand had already refreshed the wild
    // marks.
    HandView().UpdateWildCard();
    ShowGrouping({}, cards);
    DrawClosedCard();

    HandView().AutoDiscardOneCard(plain, false);
    EXPECT_EQ(Cards().TopDiscardCard(), plain);
    EXPECT_NE(View(joker), nullptr);
    EXPECT_EQ(View(plain), nullptr);
    EXPECT_TRUE(std::find(Human().handCards().begin(), Human().handCards().end(), joker) !=
                Human().handCards().end());
}

TEST_F(HandViewTest, ADeclareWhoseCardsLeftDoNotScoreZeroIsAPlainDiscard) {
    OpenHumanTurn();
    DrawClosedCard();
    // The case needs a hand that does not score zero; with zero points the call below would be a
    // real declare.
    ASSERT_NE(Human().GetHandGroupInfo().points, 0);
    CardData* card = Human().FindLeastWeightCardToDiscard();
    ASSERT_NE(card, nullptr);
    // The same call as for a plain discard, but with true it asks for a declare. As the remaining
    // cards have points, the card is simply discarded and the turn passes on.
    HandView().AutoDiscardOneCard(card, true);
    EXPECT_EQ(Cards().TopDiscardCard(), card);
    ASSERT_TRUE(app_.RunUntil([&] { return !Model().IsCurrent(&Human()); }, 2));
    // Some extra time after the turn has passed, so a late win would still be noticed.
    app_.RunFor(0.2);
    EXPECT_TRUE(winners_.empty());
    EXPECT_FALSE(Model().IsGameOver);
}

TEST_F(HandViewTest, TheNextTurnLeavesTheHumansGroupingItsOwn) {
    OpenHumanTurn();
    DrawClosedCard();
    HandView().AutoDiscardOneCard(Human().FindLeastWeightCardToDiscard(), false);
    // Robots play; the human's next turn computes the discard pile's hint.
    ASSERT_TRUE(app_.RunUntil([&] { return !Model().IsCurrent(&Human()); }, 2));
    ASSERT_TRUE(app_.RunUntil(
        [&] {
            return Model().IsCurrent(&Human()) &&
                   Human().playerTurnState == rummy::PlayerTurnState::Draw;
        },
        30));
    ASSERT_FALSE(Model().IsGameOver);
    const rummy::HandGroupInfo& info = Human().GetHandGroupInfo();
    // Joins loose and grouped cards and compares them with the hand. Both lists are sorted by
    // pointer merely to make them comparable, so a missing, foreign or doubled card shows up as a
    // difference.
    std::vector<CardData*> grouped(info.looseCards.begin(), info.looseCards.end());
    for (int g = 0; g < info.groupCount; ++g) {
        grouped.insert(grouped.end(), info.groups[g].cards.begin(), info.groups[g].cards.end());
    }
    std::vector<CardData*> hand = Human().handCards();
    std::sort(grouped.begin(), grouped.end());
    std::sort(hand.begin(), hand.end());
    EXPECT_EQ(grouped, hand);
    EXPECT_EQ(HandView().HandViewCount(), 13);
}

TEST_F(HandViewTest, ClearTakesTheGroupsAndFramesWithTheCards) {
    OpenHumanTurn();
    HandView().Clear();
    EXPECT_EQ(HandView().HandViewCount(), 0);
    EXPECT_EQ(HandView().firstRowGroups().Count(), 0);
    EXPECT_EQ(HandView().secondRowGroups().Count(), 0);
    // Frames are put back for reuse, not destroyed: all are inactive, and the free count for runs
    // is back at the full FramesPerKind.
    for (Player0GroupFrame* frame : HandView().player0GroupFrameManager()->Frames()) {
        EXPECT_FALSE(frame->GetNode().ActiveSelf());
    }
    EXPECT_EQ(HandView().player0GroupFrameManager()->FreeCount(HandGroupType::Seq),
              Player0GroupFrameManager::FramesPerKind);
    // OpenHumanTurn left the hand unlocked, so it is Clear that locks it again until new cards
    // have been grouped.
    EXPECT_TRUE(HandView().gestureLocked);
}

// Runs the same table with the draw flag set, so that there is a picture to save. The images are
// not compared with anything; a test fails only if one cannot be written or the steps around it go
// wrong.
class HandPictureTest : public HandViewTest {
protected:
    HandPictureTest() : HandViewTest(true) {}

    void Save(const std::string& name) {
        const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / name;
        // Creates the folder on the first run and does nothing if it already exists.
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value());
    }
};

TEST_F(HandPictureTest, SortedHandDraggedCardAndFourteenCards) {
    OpenHumanTurn();
    ASSERT_TRUE(Settle());
    Save("hand-sorted.png");

    CardComponent* card = HandView().secondRowGroups().At(0)->CardAt(0);
    engine::Vector2 from = ScreenOf(card);
    auto& events = app_.Events();
    // The events are sent one by one instead of through DragTo, because DragTo also releases the
    // card. Without a pointer-up the card stays held at the second move's position while the
    // picture is taken.
    events.InjectPointerDown(from);
    events.InjectPointerMove(from + engine::Vector2{20, 40}, 1);
    events.InjectPointerMove(from + engine::Vector2{60, 140}, 2);
    app_.RunFor(0.1);
    Save("hand-dragging.png");
    // Released where the last move ended. The hand has to settle after this drop before the draw
    // can begin.
    events.InjectPointerUp(from + engine::Vector2{60, 140});
    app_.RunFor(0.1);
    ASSERT_TRUE(Settle());

    DrawClosedCard();
    Save("hand-fourteen.png");
    EXPECT_EQ(HandView().HandViewCount(), 14);
}

TEST_F(HandPictureTest, TheDrawFirstToastOnItsPlate) {
    OpenHumanTurn();
    Tap(HandView().HandViews()[3]);
    // Gives the toast time to appear on screen; the event alone, which Count sees, comes earlier
    // than the picture needs.
    app_.RunFor(0.6);
    Save("table-toast.png");
    EXPECT_EQ(Count(Player0HandGroupManager::ToastDrawFirst), 1);
}

}  // namespace
}  // namespace quillo::testing
