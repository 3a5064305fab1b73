#include <gtest/gtest.h>

#include <algorithm>

#include "RummyTestUtil.h"
#include "game/rummy/rules/PlayerHand.h"

namespace quillo::rummy::test {
namespace {

class PlayerHandTest : public testing::Test {
protected:
    PlayerHandTest() : random(6), cards(model, random), seat(model, PlayerNo::Player2) {
        MakeWild(model, 0);
    }

    CardData* Card(const char* name) { return Cards(model, name).front(); }
    void Hold(const char* names) {
        seat.handCards = Cards(model, names);
        seat.SearchBestAutoGroup();
    }

    GameModel model;
    SeededRandom random;
    CardsManager cards;
    PlayerHand seat;
};

TEST_F(PlayerHandTest, LeastUsefulCard) {
    Hold("D1 D2 D3 C4 C5 C6 D5 D7 S8 H8 C13 S1 H11");
    EXPECT_EQ(Name(*seat.FindLeastWeightCardToDiscard()), "H11");

    // Nothing loose in groups of 3, 3, 4, 4: the first card of the first group of 4.
    Hold("D1 D2 D3 C4 C5 C6 D9 C9 H9 S9 D12 C12 H12 S12");
    ASSERT_TRUE(seat.GroupInfo().looseCards.empty());
    EXPECT_EQ(seat.FindLeastWeightCardToDiscard(), seat.handCards[6]);

    // Every group of 3 and nothing loose: no card.
    Hold("D1 D2 D3 C4 C5 C6 D9 C9 H9 S11 S12 S13");
    ASSERT_TRUE(seat.GroupInfo().looseCards.empty());
    EXPECT_EQ(seat.FindLeastWeightCardToDiscard(), nullptr);
}

TEST_F(PlayerHandTest, WeightIfAdded) {
    const char* hand = "D1 D2 D3 C4 C5 C6 D5 D7 S8 H8 C13 S1 H11";
    struct Case {
        const char* card;
        int weight;
    };
    // Grouped; a run relative below the robots' bar; the new least useful card.
    for (const Case& c : {Case{"D6", 3200 - 6}, Case{"H12", 800 - 11}, Case{"D10", 0}}) {
        Hold(hand);
        CardData* card = Card(c.card);
        EXPECT_EQ(seat.GetWeightIfAdded(card), c.weight) << c.card;
        EXPECT_EQ(seat.handCards.size(), 13u);
    }

    // Completing a 14-card hand with no loose card is worth 0: the robot draws closed.
    Hold("D1 D2 D3 C4 C5 C6 D9 C9 H9 S9 D12 C12 H12");
    EXPECT_EQ(seat.RobotDrawValue(Card("S12")), 0);
}

TEST_F(PlayerHandTest, RobotDrawValue) {
    Hold("D1 D2 D3 C4 C5 C6 D5 D7 S8 H8 C13 S1 H11");
    EXPECT_TRUE(PlayerHand::TakesDiscard(seat.RobotDrawValue(Card("D6"))));
    EXPECT_FALSE(PlayerHand::TakesDiscard(seat.RobotDrawValue(Card("H12"))));
    EXPECT_FALSE(PlayerHand::TakesDiscard(799));
    EXPECT_TRUE(PlayerHand::TakesDiscard(800));
    // A paper joker is never taken, however useful.
    EXPECT_EQ(seat.RobotDrawValue(model.Card(GameModel::Joker1)), 0);
    EXPECT_EQ(seat.RobotDrawValue(model.InvalidCard()), 0);

    // A wild-rank card on the discard pile is valued as the plain card it becomes.
    MakeWild(model, 6);
    Hold("D1 D2 D3 C9 C10 C11 H4 H5 S8 S13 D12 H1 C2");
    CardData* six = Card("S6");
    ASSERT_TRUE(six->isJoker);
    EXPECT_EQ(seat.RobotDrawValue(six), 800 - 5);
    EXPECT_TRUE(six->isJoker);

    // Taken from the discard pile, it stays a plain card.
    cards.DiscardCard(six);
    EXPECT_EQ(seat.RobotDraw(cards, true), six);
    EXPECT_FALSE(six->isJoker);
    EXPECT_EQ(seat.handCards.size(), 14u);
}

TEST_F(PlayerHandTest, TopDiscardHintForTheHuman) {
    Hold("D1 D2 D3 C4 C5 C6 D5 D7 S8 H8 C13 S1 H11");
    EXPECT_TRUE(seat.TopDiscardCanGroup(Card("D6")));
    EXPECT_FALSE(seat.TopDiscardCanGroup(Card("S3")));
    EXPECT_FALSE(seat.TopDiscardCanGroup(model.Card(GameModel::Joker2)));
    EXPECT_FALSE(seat.TopDiscardCanGroup(model.InvalidCard()));
    EXPECT_EQ(seat.handCards.size(), 13u);
    EXPECT_EQ(seat.GroupInfo().looseCards.size(), 7u);
}

TEST_F(PlayerHandTest, RobotDiscardChoice) {
    cards.ShuffleCards();
    Hold("D1 D2 D3 C4 C5 C6 D5 D7 S8 H8 C13 S5 H11 H2");
    RobotDiscardContext guide{true, false, 0, nullptr, {}};
    EXPECT_EQ(Name(*seat.ChooseRobotDiscard(cards, random, guide)), "S5");

    RobotDiscardContext plain{false, false, 0, nullptr, {}};
    EXPECT_EQ(seat.ChooseRobotDiscard(cards, random, plain), seat.FindLeastWeightCardToDiscard());

    // The robot before a new player feeds it a card of its own that the human wants.
    PlayerHand human(model, PlayerNo::Player0);
    human.handCards = Cards(model, "H3 H4 S9 S11 C1 C2 C3 D9 D13 S13 H13 C11 D11");
    human.SearchBestAutoGroup();
    std::vector<CardData*> wanted;
    human.SearchCardsForFeed(wanted);
    RobotDiscardContext feed{false, true, 0, &human, {}};
    CardData* fed = seat.ChooseRobotDiscard(cards, random, feed);
    ASSERT_NE(fed, nullptr);
    EXPECT_TRUE(std::any_of(wanted.begin(), wanted.end(), [&](const CardData* want) {
        return want->suit == fed->suit && want->rank == fed->rank;
    }));
    EXPECT_NE(std::find(seat.handCards.begin(), seat.handCards.end(), fed), seat.handCards.end());
}

TEST_F(PlayerHandTest, DiscardAndDeclare) {
    cards.ShuffleCards();
    Hold("D1 D2 D3 C4 C5 C6 H7 H8 H9 S10 S11 S12 S13 D9");
    CardData* nine = seat.FindLeastWeightCardToDiscard();
    EXPECT_EQ(Name(*nine), "D9");
    EXPECT_TRUE(seat.DiscardCard(cards, nine));
    EXPECT_EQ(cards.TopDiscardCard(), nine);
    EXPECT_EQ(seat.handCards.size(), 13u);

    Hold("D1 D2 D3 C4 C5 C6 H7 H8 H9 S10 S11 S12 D9 D13");
    EXPECT_FALSE(seat.DiscardCard(cards, seat.handCards.back()));
}

TEST_F(PlayerHandTest, NewbieProtectionBreaksUpAWinningHand) {
    cards.ShuffleCards();
    Hold("D1 D2 D3 C4 C5 C6 H7 H8 H9 S10 S11 S12 S13 D9");
    for (CardData* card : seat.handCards) cards.AssignNextCard(card->id);
    int exchanges = 0;
    while (seat.NewbieProtectStep(cards, exchanges)) ++exchanges;
    EXPECT_GE(exchanges, 1);
    EXPECT_LE(exchanges, PlayerHand::kMaxNewbieExchanges);
    EXPECT_EQ(seat.handCards.size(), 14u);
    EXPECT_NE(seat.GroupInfo().points, 0);
    EXPECT_EQ(cards.ClosedPile().size(), 106u - 14u);

    // The bound: a step past it leaves even a winning hand alone.
    Hold("D1 D2 D3 C4 C5 C6 H7 H8 H9 S10 S11 S12 S13 D9");
    EXPECT_FALSE(seat.NewbieProtectStep(cards, PlayerHand::kMaxNewbieExchanges));
}

}  // namespace
}  // namespace quillo::rummy::test
