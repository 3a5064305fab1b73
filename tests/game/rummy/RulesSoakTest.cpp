/*
 * Each parameter is a shard that plays its own share of the rounds with one seeded random source.
 * A round sets up the model, builds and shuffles the pack, deals a hand to each working seat, then
 * loops over turns in which one seat draws, regroups and discards. Game model and card manager are
 * shared by the seats and reset per round, so the setup order matters: standing, deal table,
 * shuffle, joker, deal, first discard, banker. After each turn the groupings, the hand sizes and
 * the whereabouts of the cards are checked, and a failed ASSERT ends the shard.
 */
#include <gtest/gtest.h>

#include "GroupChecker.h"
#include "RummyTestUtil.h"
#include "SoakSupport.h"
#include "game/rummy/rules/FeedCardPolicy.h"

namespace quillo::rummy::test {
namespace {

// This is the total over all shards, not the count for one.
constexpr int kRounds = kFullSoak ? 5'000 : 120;
// A round nobody declares in this many turns is left unfinished.
constexpr int kMaxTurns = 600;

// Totals of one shard over all its rounds. boundHit counts the protected robot turns that used up
// every allowed exchange.
struct SoakTally {
    int declared = 0;
    int unfinished = 0;
    int boundHit = 0;
};

class RulesSoak : public testing::TestWithParam<int> {};

// Robots play whole rounds from dealt hands; the human seat plays itself as auto-play does.
TEST_P(RulesSoak, RoundsKeepTheirInvariants) {
    // The seed is fixed per shard (shard 2 uses 7002), and the random state carries over between
    // rounds. To repeat a failing round, run its shard from the start.
    const int shard = GetParam();
    SeededRandom random(static_cast<std::uint64_t>(7000 + shard));
    GameModel model;
    CardsManager cards(model, random);
    const std::vector<DealCardsRow> rows = SoakDealRows();
    SoakTally tally;

    // Starting at the shard number and stepping by the shard count gives every round to exactly
    // one shard.
    for (int round = shard; round < kRounds; round += kSoakShards) {
        SCOPED_TRACE("round " + std::to_string(round));
        model.Reset();
        // The division yields the shard's own iteration number, so each shard cycles through 2, 3,
        // 4 and 5 seats whatever the shard count is.
        model.InitializeWorkingPlayers(2 + (round / kSoakShards) % 4);
        const int plays = random.Range(0, 70);
        model.SetStanding(PlayerStanding{plays, 3, random.Range(0, 3), random.Range(0, 9) != 0});
        cards.DealMaker().LoadDealTable(rows, random.Range(-5000, 200'000));
        // Both flags are read once, after the standing is set, and hold for the whole round.
        const bool guide = model.IsNewbieGuideLevel();
        const bool protect = model.IsInNewbieProtect();
        cards.ShuffleCards();
        cards.MakeJokerCardInModel(guide);

        std::vector<std::unique_ptr<PlayerHand>> seats;
        // These point at handCards inside the seats. The seats are held by unique_ptr, so they
        // stay put when the vector grows.
        std::vector<std::vector<CardData*>*> robotHands;
        for (PlayerNo no : model.WorkingPlayers()) {
            seats.push_back(std::make_unique<PlayerHand>(model, no));
            PlayerHand& seat = *seats.back();
            seat.handCards =
                no == PlayerNo::Player0 ? cards.GetPlayer0InitCards() : cards.GetRobotInitCards();
            seat.SearchBestAutoGroup();
            if (no != PlayerNo::Player0) robotHands.push_back(&seat.handCards);
        }
        // A robot may move first and reads TopDiscardCard, so the discard pile gets a card before
        // any turn.
        cards.DiscardCard(cards.NextCard(false, true, guide));
        // Relies on WorkingPlayers listing Player0 first.
        PlayerHand& human = *seats.front();
        int closedDrawn = 0;
        model.MakeBanker(random);

        bool over = false;
        for (int turn = 0; turn < kMaxTurns && !over; ++turn) {
            const PlayerNo no = model.CurrentPlayer();
            const auto at = std::find_if(seats.begin(), seats.end(),
                                         [no](const auto& seat) { return seat->playerNo == no; });
            ASSERT_NE(at, seats.end());
            PlayerHand& seat = **at;

            if (no == PlayerNo::Player0) {
                // closedDrawn counts the earlier draws, so the first call gets 0.
                CardData* card = human.Player0DrawClosedCard(cards, random, guide, plays,
                                                             closedDrawn++, robotHands);
                ASSERT_NE(card, model.InvalidCard());
                human.handCards.push_back(card);
                const HandGroupInfo& info = human.SearchBestAutoGroup();
                ASSERT_EQ(CheckGrouping(human.handCards, info), "") << Names(human.handCards);
                // Taken with all 14 cards in hand, before the discard changes the grouping.
                const bool declare = info.points == 0;
                CardData* discard = human.FindLeastWeightCardToDiscard();
                ASSERT_NE(discard, nullptr);
                const bool zero = human.DiscardCard(cards, discard);
                ASSERT_EQ(CheckGrouping(human.handCards, human.GroupInfo()), "");
                if (declare) {
                    ASSERT_TRUE(zero) << "declared 14 cards leave 13 that do not score 0: "
                                      << Names(human.handCards);
                    over = true;
                }
            } else {
                const int value = seat.RobotDrawValue(cards.TopDiscardCard());
                ASSERT_NE(seat.RobotDraw(cards, PlayerHand::TakesDiscard(value)),
                          model.InvalidCard());
                if (protect) {
                    // The number of exchanges already made goes into each step, and the loop stops
                    // at the first step that returns false. No search follows, so the steps must
                    // leave the grouping current for the check below.
                    int exchanges = 0;
                    while (seat.NewbieProtectStep(cards, exchanges)) ++exchanges;
                    if (exchanges == PlayerHand::kMaxNewbieExchanges) ++tally.boundHit;
                } else {
                    seat.SearchBestAutoGroup();
                }
                ASSERT_EQ(CheckGrouping(seat.handCards, seat.GroupInfo()), "")
                    << Names(seat.handCards);
                std::vector<std::vector<CardData*>*> others;
                // The seat's own hand is left out by address. The human hand was never in
                // robotHands and goes into the context separately.
                for (auto* hand : robotHands)
                    if (hand != &seat.handCards) others.push_back(hand);
                const RobotDiscardContext context{guide, model.IsPreviousRobotPlayer(no), plays,
                                                  &human, others};
                CardData* discard = seat.ChooseRobotDiscard(cards, random, context);
                ASSERT_NE(discard, nullptr);
                const bool won = seat.DiscardCard(cards, discard);
                ASSERT_EQ(CheckGrouping(seat.handCards, seat.GroupInfo()), "")
                    << Names(seat.handCards);
                if (won) {
                    if (protect) {
                        EXPECT_GT(tally.boundHit, 0) << "a robot won a protected game";
                    }
                    over = true;
                }
            }
            if (over) {
                // The declared hand: 13 cards whose groups hold every natural card.
                ASSERT_EQ(seat.GroupInfo().points, 0);
                ASSERT_EQ(CheckGrouping(seat.handCards, seat.GroupInfo()), "");
                ++tally.declared;
            }
            // One card in and one card out must bring every seat back to 13, including those that
            // did not play.
            for (const auto& each : seats)
                ASSERT_EQ(each->handCards.size(), 13u)
                    << "seat " << static_cast<int>(each->playerNo);
            ASSERT_EQ(CheckEveryCardOnce(model, cards, seats), "");
            model.NextPlayer();
        }
        // Running out of turns is no failure in itself; only a shard without a single declared
        // round fails, below.
        if (!over) ++tally.unfinished;
    }
    RecordProperty("declared", tally.declared);
    RecordProperty("unfinished", tally.unfinished);
    EXPECT_GT(tally.declared, 0);
}

#ifdef QUILLO_RUMMY_FULL_SOAK
INSTANTIATE_TEST_SUITE_P(Full, RulesSoak, testing::Range(0, kSoakShards));
#else
INSTANTIATE_TEST_SUITE_P(Short, RulesSoak, testing::Range(0, kSoakShards));
#endif

}  // namespace
}  // namespace quillo::rummy::test
