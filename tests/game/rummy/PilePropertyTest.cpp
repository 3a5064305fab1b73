/*
 * Drives the pile code with random operations and checks after each one that no card is lost or
 * held twice. Each shard owns one model, one CardsManager and one random stream, and deals a fresh
 * table for each of its sequences. Cards then move between the closed pile, the discard pile and
 * the seats' hands through the same calls the game rules offer. CheckEveryCardOnce runs on the
 * fresh deal and after each step, and the first error ends the sequence and the shard.
 */
#include <gtest/gtest.h>

#include "SoakSupport.h"

namespace quillo::rummy::test {
namespace {

constexpr int kSequences = kFullSoak ? 100'000 : 2'000;

class PileProperty : public testing::TestWithParam<int> {};

// Random sequences of pile operations from a fresh deal keep every card in exactly one place.
TEST_P(PileProperty, EveryCardStaysInExactlyOnePlace) {
    const int shard = GetParam();
    // The stream runs on from one sequence to the next, so a failing sequence is reproduced by
    // running its whole shard from the start, not by jumping to its number.
    SeededRandom random(static_cast<std::uint64_t>(1000 + shard));
    GameModel model;
    CardsManager cards(model, random);
    const std::vector<DealCardsRow> rows = SoakDealRows();

    // Shards interleave: shard 0 takes sequences 0, kSoakShards, 2 * kSoakShards and so on, shard
    // 1 starts at 1. Together they cover each number below kSequences once.
    for (int sequence = shard; sequence < kSequences; sequence += kSoakShards) {
        model.Reset();
        model.InitializeWorkingPlayers(random.Range(2, 5));
        model.SetStanding(PlayerStanding{random.Range(0, 60), random.Range(0, 5),
                                         random.Range(0, 1), random.Range(0, 1) == 1});
        cards.DealMaker().LoadDealTable(rows, random.Range(-2000, 100'000));
        const bool guide = model.IsNewbieGuideLevel();
        cards.ShuffleCards();
        cards.MakeJokerCardInModel(guide);

        std::vector<std::unique_ptr<PlayerHand>> seats;
        std::vector<std::vector<CardData*>*> robotHands;
        for (PlayerNo no : model.WorkingPlayers()) {
            seats.push_back(std::make_unique<PlayerHand>(model, no));
            PlayerHand& seat = *seats.back();
            seat.handCards =
                no == PlayerNo::Player0 ? cards.GetPlayer0InitCards() : cards.GetRobotInitCards();
            // Points into the PlayerHand itself. The hands live on the heap behind unique_ptr, so
            // these pointers survive the growth of the seats vector.
            if (no != PlayerNo::Player0) robotHands.push_back(&seat.handCards);
        }
        cards.DiscardCard(cards.NextCard(false, true, guide));
        PlayerHand& human = *seats.front();
        int closedDrawn = 0;
        const auto randomSeat = [&]() -> PlayerHand& {
            return *seats[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(seats.size()) - 1))];
        };
        // Starts at 1 to leave out the human in seat 0. The deal has at least two players, so the
        // range is never empty.
        const auto randomRobot = [&]() -> PlayerHand& {
            return *seats[static_cast<std::size_t>(
                random.Range(1, static_cast<int>(seats.size()) - 1))];
        };
        // A draw may yield null or the model's invalid card; neither is a real card, so the hand
        // stays as it was.
        const auto keep = [&](PlayerHand& seat, CardData* card) {
            if (card && card != model.InvalidCard()) seat.handCards.push_back(card);
        };

        // An error found here comes from the deal itself, so it carries no "after operation"
        // prefix.
        std::string error = CheckEveryCardOnce(model, cards, seats);
        const int steps = random.Range(10, 40);
        for (int step = 0; step < steps && error.empty(); ++step) {
            const int op = random.Range(0, 10);
            switch (op) {
                case 0:
                    // closedDrawn goes up even when the draw yields no card.
                    keep(human, human.Player0DrawClosedCard(cards, random, guide,
                                                            model.Standing().totalPlayCount,
                                                            closedDrawn++, robotHands));
                    break;
                case 1:
                    // RobotDraw puts the card into the hand itself; passing its result to keep
                    // would add the card twice.
                    randomRobot().RobotDraw(cards, false);
                    break;
                case 2:
                    randomSeat().RobotDraw(cards, true);
                    break;
                case 3:
                case 4: {
                    PlayerHand& seat = randomSeat();
                    // Earlier discards can empty a hand, and an index range of 0 to -1 has no
                    // valid card.
                    if (seat.handCards.empty()) break;
                    seat.DiscardCard(cards, seat.handCards[static_cast<std::size_t>(random.Range(
                                                0, static_cast<int>(seat.handCards.size()) - 1))]);
                    break;
                }
                case 5:
                    cards.RefillClosedPile();
                    break;
                case 6: {
                    // keep only appends cards, so the grouping is searched again before the wanted
                    // cards are derived from the hand.
                    human.SearchBestAutoGroup();
                    std::vector<CardData*> wanted;
                    human.SearchCardsForFeed(wanted);
                    keep(human, cards.NextCardWhenFeed(wanted, robotHands));
                    break;
                }
                case 7: {
                    PlayerHand& robot = randomRobot();
                    human.SearchBestAutoGroup();
                    std::vector<CardData*> wanted;
                    human.SearchCardsForFeed(wanted);
                    if (CardData* card =
                            cards.FindACardToFeedPlayer0(robot.handCards, wanted, robotHands))
                        robot.DiscardCard(cards, card);
                    break;
                }
                case 8:
                    cards.ExchangeSomeCards(randomRobot().handCards);
                    break;
                case 9:
                    // The id may name a card that already sits in a hand; handing it out again
                    // would show up as a duplicate in the check below.
                    keep(randomSeat(), cards.AssignNextCard(random.Range(0, 105)));
                    break;
                default:
                    keep(randomSeat(), cards.NextCard(false, false, false));
                    break;
            }
            error = CheckEveryCardOnce(model, cards, seats);
            if (!error.empty()) error = "after operation " + std::to_string(op) + ": " + error;
        }
        ASSERT_EQ(error, "") << "sequence " << sequence;
    }
}

#ifdef QUILLO_RUMMY_FULL_SOAK
INSTANTIATE_TEST_SUITE_P(Full, PileProperty, testing::Range(0, kSoakShards));
#else
INSTANTIATE_TEST_SUITE_P(Short, PileProperty, testing::Range(0, kSoakShards));
#endif

}  // namespace
}  // namespace quillo::rummy::test
