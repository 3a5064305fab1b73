/*
 * Checks how cards move between the closed pile, the discard pile, the held-back cards and the
 * players' hands, and the model rules that steer this. Cards are compared by pointer or id, since
 * the double deck holds two copies of each suit and rank. Most tests shuffle first, then use
 * AssignNextCard to pull a chosen card out of the closed pile and set up an exact position. Random
 * sources are seeded or scripted, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RummyTestUtil.h"
#include "game/rummy/rules/CardsManager.h"
#include "game/rummy/rules/FeedCardPolicy.h"

namespace quillo::rummy::test {
namespace {

bool Holds(const std::vector<CardData*>& cards, const CardData* card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

TEST(FeedCardPolicy, PercentByGamesPlayed) {
    // The pairs sit on both sides of each step: 2 and 3, 9 and 10, 19 and 20, 49 and 50 games.
    // From 50 on the percentage is 0, which is also where IsFeedEnabled turns false.
    const std::vector<std::pair<int, int>> cases{{0, 100}, {2, 100}, {3, 70},  {9, 70}, {10, 50},
                                                 {19, 50}, {20, 30}, {49, 30}, {50, 0}, {500, 0}};
    for (const auto& [plays, percent] : cases) {
        EXPECT_EQ(FeedCardPolicy::GetFeedPercent(plays), percent) << plays;
        EXPECT_EQ(FeedCardPolicy::IsFeedEnabled(plays), plays < 50) << plays;
    }
    // Three games give 70 percent, and the roll must be strictly below it: 69 feeds, 70 does not.
    EXPECT_TRUE(FeedCardPolicy::IsFeedRoll(69, 3));
    EXPECT_FALSE(FeedCardPolicy::IsFeedRoll(70, 3));
}

TEST(CardsManager, PaperJokerAsWildCardMakesTheAcesJokers) {
    GameModel model;
    ScriptedRandom random;  // the shuffle brings the last card, the second paper joker, on top
    CardsManager cards(model, random);
    cards.ShuffleCards();
    ASSERT_EQ(cards.ClosedPile().front()->id, GameModel::Joker2);
    cards.MakeJokerCardInModel(false);
    EXPECT_EQ(cards.WildCardData()->id, GameModel::Joker2);
    // The wild card leaves the closed pile, so 106 cards become 105.
    EXPECT_EQ(cards.ClosedPile().size(), 105u);
    for (const CardData& card : model.CardDatas())
        EXPECT_EQ(card.isJoker, card.rank == CardRank::Rank1) << ToString(card);

    // Reset drops the flags set by the wild card; only the paper jokers stay jokers.
    model.Reset();
    for (const CardData& card : model.CardDatas()) EXPECT_EQ(card.isJoker, card.IsPaperJoker());
}

TEST(CardsManager, NewbieGuideLevelIsScripted) {
    GameModel model;
    model.InitializeWorkingPlayers(2);
    model.SetStanding(PlayerStanding{0, 3, 0, false});
    ASSERT_TRUE(model.IsNewbieGuideLevel());
    SeededRandom random(3);
    CardsManager cards(model, random);
    cards.ShuffleCards();
    cards.MakeJokerCardInModel(true);
    // Id 24 is 1 * 13 + 11, a Rank12 card of the first deck. The next check shows that the flag
    // reaches the second deck's copy too.
    EXPECT_EQ(cards.WildCardData()->id, 24);
    EXPECT_TRUE(model.Card(GameModel::CardId(1, CardSuit::Heart, CardRank::Rank12))->isJoker);

    std::vector<int> human;
    for (CardData* card : cards.GetPlayer0InitCards()) human.push_back(card->id);
    // The order counts as well as the set, since whole vectors are compared. The two scripted
    // hands share no id, and neither contains the wild card 24.
    EXPECT_EQ(human, (std::vector<int>{2, 3, 4, 39, 40, 41, 42, 1, 27, 49, 97, 98, 19}));
    std::vector<int> robot;
    for (CardData* card : cards.GetRobotInitCards()) robot.push_back(card->id);
    EXPECT_EQ(robot, (std::vector<int>{43, 5, 6, 7, 9, 26, 29, 28, 79, 47, 48, 37, 38}));

    EXPECT_EQ(cards.NextCard(false, true, true)->id, 83);
    EXPECT_EQ(cards.NextCard(true, false, true)->id, 14);
    const std::size_t left = cards.ClosedPile().size();
    // The last argument is the number of closed draws already made, so this is the second draw. It
    // still has to take exactly one card from the closed pile.
    CardData* second = cards.NextCard(true, false, true, 1);
    EXPECT_NE(second->id, 14);
    EXPECT_EQ(cards.ClosedPile().size(), left - 1);
}

TEST(CardsManager, RefillMovesTheWholeDiscardPileTopIncluded) {
    GameModel model;
    SeededRandom random(5);
    CardsManager cards(model, random);
    cards.ShuffleCards();
    std::vector<CardData*> drawn;
    while (!cards.ClosedPile().empty()) drawn.push_back(cards.NextCard(false, false, false));
    ASSERT_EQ(drawn.size(), 106u);
    for (int i = 0; i < 10; ++i) cards.DiscardCard(drawn[static_cast<std::size_t>(i)]);
    CardData* top = cards.TopDiscardCard();
    EXPECT_EQ(top, drawn[9]);

    // The closed pile is empty here, so this draw first moves the ten discards over and then takes
    // one of them, leaving nine.
    CardData* card = cards.NextCard(false, false, false);
    EXPECT_TRUE(cards.DiscardPile().empty());
    EXPECT_EQ(cards.TopDiscardCard(), model.InvalidCard());
    EXPECT_EQ(cards.ClosedPile().size(), 9u);
    // The remaining nine plus the drawn card must make up all ten discards again, whatever order
    // the refill gave them.
    std::vector<CardData*> back = cards.ClosedPile();
    back.push_back(card);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Holds(back, drawn[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(Holds(back, top));
}

// No shuffle has been made, so both piles are empty. The draws answer with the model's
// InvalidCard, id -1, and not with null, so a caller has to compare against that card.
TEST(CardsManager, EmptyPilesGiveTheInvalidCard) {
    GameModel model;
    SeededRandom random(1);
    CardsManager cards(model, random);
    EXPECT_EQ(cards.TopDiscardCard(), model.InvalidCard());
    EXPECT_EQ(cards.DrawTopDiscardCard(), model.InvalidCard());
    EXPECT_EQ(cards.NextCard(false, false, false), model.InvalidCard());
    EXPECT_EQ(model.InvalidCard()->id, -1);
}

TEST(CardsManager, HeldBackCardsComeBackInTheFirstDraws) {
    GameModel model;
    SeededRandom random(9);
    CardsManager cards(model, random);
    cards.ShuffleCards();
    CardData* a = cards.AssignNextCard(10);
    CardData* b = cards.AssignNextCard(20);
    cards.ReuseCardDataFromPlayer0Holed(a);
    cards.ReuseCardDataFromPlayer0Holed(b);

    // Two held back before the fourth draw (5 - 3 = 2): one comes for certain.
    CardData* first = cards.NextCard(true, false, false, 3);
    EXPECT_TRUE(first == a || first == b);
    ASSERT_EQ(cards.HoleReuseCards().size(), 1u);
    CardData* kept = cards.HoleReuseCards().front();

    // A robot's draw never takes them.
    EXPECT_NE(cards.NextCard(false, false, false), kept);
    EXPECT_EQ(cards.HoleReuseCards().size(), 1u);

    // After the fifth closed draw what is left goes back into the closed pile.
    const std::size_t closed = cards.ClosedPile().size();
    CardData* next = cards.NextCard(true, false, false, 5);
    EXPECT_TRUE(cards.HoleReuseCards().empty());
    // One card came back into the pile and one was drawn, so the size is unchanged. The drawn card
    // may be the returned one, which is why the next check accepts either place.
    EXPECT_EQ(cards.ClosedPile().size(), closed);
    EXPECT_TRUE(next == kept || Holds(cards.ClosedPile(), kept));
}

TEST(CardsManager, FedDrawTakesOnlyTheWantedCardItself) {
    GameModel model;
    SeededRandom random(4);
    CardsManager cards(model, random);
    CardData* five = model.Card(GameModel::CardId(0, CardSuit::Diamond, CardRank::Rank5));
    CardData* otherFive = model.Card(GameModel::CardId(1, CardSuit::Diamond, CardRank::Rank5));
    std::vector<CardData*> robot;
    // Hands are passed as pointers because a fed draw may change a robot's hand.
    std::vector<std::vector<CardData*>*> robots{&robot};

    // A shuffle puts the whole deck back into the closed pile but does not touch the test's own
    // hand vectors, so each case below sets them again.
    cards.ShuffleCards();
    std::vector<CardData*> wanted{five};
    EXPECT_EQ(cards.NextCardWhenFeed(wanted, robots), five);

    // The wanted copy sits in a robot's hand: the robot gives it up for the closed top.
    cards.ShuffleCards();
    robot = {cards.AssignNextCard(five->id), cards.AssignNextCard(30)};
    CardData* closedTop = cards.ClosedPile().front();
    wanted = {five};
    EXPECT_EQ(cards.NextCardWhenFeed(wanted, robots), five);
    // The wanted card leaves its slot and the replacement goes to the end: {five, 30} becomes {30,
    // closedTop}, and the hand keeps its size.
    EXPECT_EQ(robot, (std::vector<CardData*>{model.Card(30), closedTop}));

    // Only the second deck's copy is left to draw: it does not count, the draw is ordinary.
    cards.ShuffleCards();
    robot.clear();
    // With the first copy on the discard pile and the robot's hand empty, a fed draw has no place
    // to take it from.
    cards.DiscardCard(cards.AssignNextCard(five->id));
    ASSERT_TRUE(Holds(cards.ClosedPile(), otherFive));
    closedTop = cards.ClosedPile().front();
    wanted = {five};
    EXPECT_EQ(cards.NextCardWhenFeed(wanted, robots), closedTop);
}

TEST(CardsManager, RobotFeedMatchesItsOwnHandBySuitAndRank) {
    GameModel model;
    SeededRandom random(8);
    CardsManager cards(model, random);
    CardData* five = model.Card(GameModel::CardId(0, CardSuit::Diamond, CardRank::Rank5));
    CardData* otherFive = model.Card(GameModel::CardId(1, CardSuit::Diamond, CardRank::Rank5));
    std::vector<CardData*> robot;
    std::vector<CardData*> other;
    std::vector<std::vector<CardData*>*> others{&other};

    cards.ShuffleCards();
    robot = {cards.AssignNextCard(30), cards.AssignNextCard(otherFive->id)};
    std::vector<CardData*> wanted{five};
    // Unlike NextCardWhenFeed, this search accepts the other deck's copy when the robot holds it.
    // The card is still in the hand on return, hence the size of 2.
    EXPECT_EQ(cards.FindACardToFeedPlayer0(robot, wanted, others), otherFive);
    EXPECT_EQ(robot.size(), 2u);

    // Not in its hand: the wanted card comes from the closed pile for the robot's first card.
    cards.ShuffleCards();
    robot = {cards.AssignNextCard(30), cards.AssignNextCard(31)};
    wanted = {five};
    EXPECT_EQ(cards.FindACardToFeedPlayer0(robot, wanted, others), five);
    EXPECT_EQ(robot, (std::vector<CardData*>{model.Card(31), five}));
    // The front of the closed pile is its top, so the card given up goes to the bottom and not to
    // the next draw.
    EXPECT_EQ(cards.ClosedPile().back(), model.Card(30));

    // Held by another robot: the two robots swap it for this robot's first card.
    cards.ShuffleCards();
    robot = {cards.AssignNextCard(30), cards.AssignNextCard(31)};
    other = {cards.AssignNextCard(five->id)};
    wanted = {five};
    EXPECT_EQ(cards.FindACardToFeedPlayer0(robot, wanted, others), five);
    // The first card, 30, goes over to the other robot, and the wanted card is added behind 31.
    // Both hands keep their sizes.
    EXPECT_EQ(robot, (std::vector<CardData*>{model.Card(31), five}));
    EXPECT_EQ(other, (std::vector<CardData*>{model.Card(30)}));

    // Nowhere to be had: both copies lie on the discard pile.
    cards.ShuffleCards();
    cards.DiscardCard(cards.AssignNextCard(five->id));
    cards.DiscardCard(cards.AssignNextCard(otherFive->id));
    robot = {cards.AssignNextCard(40)};
    other.clear();
    wanted = {five};
    // The discard pile is not searched. This result is a real null, not the InvalidCard that an
    // empty draw gives.
    EXPECT_EQ(cards.FindACardToFeedPlayer0(robot, wanted, others), nullptr);
}

TEST(CardsManager, ExchangeSwapsThreeCardsWithTheClosedPile) {
    GameModel model;
    SeededRandom random(12);
    CardsManager cards(model, random);
    cards.ShuffleCards();
    std::vector<CardData*> hand;
    for (int i = 0; i < 14; ++i) hand.push_back(cards.NextCard(false, false, false));
    const std::vector<CardData*> before = hand;
    const std::size_t closed = cards.ClosedPile().size();
    cards.ExchangeSomeCards(hand);
    EXPECT_EQ(hand.size(), 14u);
    EXPECT_EQ(cards.ClosedPile().size(), closed);
    int kept = 0;
    for (CardData* card : before) kept += Holds(hand, card) ? 1 : 0;
    // 14 cards less the 3 exchanged leave 11, so none of the three may come straight back from the
    // pile.
    EXPECT_EQ(kept, 11);
    // The two lookups must differ, so each old card is in the hand or in the closed pile, not in
    // both and not lost.
    for (CardData* card : before)
        EXPECT_NE(Holds(hand, card), Holds(cards.ClosedPile(), card)) << ToString(*card);
}

TEST(GameModel, DeckSeatsAndNewbieChecks) {
    GameModel model;
    // The second deck starts at 53, after 52 suited cards and one paper joker: 53 + 0 * 13 + 0.
    // Likewise 51 is 3 * 13 + 12, the last Spade.
    EXPECT_EQ(GameModel::CardId(1, CardSuit::Diamond, CardRank::Rank1), 53);
    EXPECT_EQ(model.Card(51)->suit, CardSuit::Spade);
    EXPECT_EQ(model.Card(51)->rank, CardRank::Rank13);
    EXPECT_TRUE(model.Card(52)->IsPaperJoker() && model.Card(52)->isJoker);
    EXPECT_TRUE(model.Card(105)->IsPaperJoker() && model.Card(105)->isJoker);
    EXPECT_EQ(ToString(*model.Card(53)), "Diamond_Rank1_V:53_J:False_W:0");

    model.InitializeWorkingPlayers(3);
    EXPECT_EQ(model.WorkingPlayers(),
              (std::vector<PlayerNo>{PlayerNo::Player0, PlayerNo::Player2, PlayerNo::Player3}));
    // The previous robot is the last one seated, whose turn comes just before Player0's. It moves
    // with the number of players: Player3 at three, Player4 at five.
    EXPECT_TRUE(model.IsPreviousRobotPlayer(PlayerNo::Player3));
    EXPECT_FALSE(model.IsPreviousRobotPlayer(PlayerNo::Player2));
    model.InitializeWorkingPlayers(5);
    EXPECT_EQ(model.WorkingPlayers().size(), 5u);
    EXPECT_TRUE(model.IsPreviousRobotPlayer(PlayerNo::Player4));

    // Protect count 3, play count 3: still protected, so the human starts.
    model.SetStanding(PlayerStanding{3, 3, 1, true});
    SeededRandom random(2);
    EXPECT_TRUE(model.IsInNewbieProtect());
    EXPECT_EQ(model.MakeBanker(random), PlayerNo::Player0);
    model.SetStanding(PlayerStanding{4, 3, 1, true});
    // Four games played are more than the protect count of 3, so protection is over, though the
    // first five rounds are not.
    EXPECT_FALSE(model.IsInNewbieProtect());
    EXPECT_TRUE(model.IsFirstFiveRounds());
    EXPECT_FALSE(model.IsContinuousChallengeLevel());
    EXPECT_FALSE(model.IsNewbieGuideLevel());

    model.InitializeWorkingPlayers(2);
    // The scripted 1 picks index 1 of {Player0, Player2}. Turns then go on from the banker and
    // wrap around.
    ScriptedRandom last({1});
    EXPECT_EQ(model.MakeBanker(last), PlayerNo::Player2);
    EXPECT_EQ(model.NextPlayer(), PlayerNo::Player0);
    EXPECT_EQ(model.NextPlayer(), PlayerNo::Player2);
}

}  // namespace
}  // namespace quillo::rummy::test
