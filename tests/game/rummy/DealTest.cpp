/*
 * Checks how opening hands are dealt: which settings row applies, how a hand is planned and
 * placed, and how many removed cards are held back for later. DealPile prepares the shuffled pile,
 * DealCardsMaker or HandPatternMaker takes hands out of it, and ExpectEveryCardOnce confirms that
 * no card was lost or doubled. Many tests loop over seeds, so rules are checked over many
 * shuffles, while scripted rolls pin down single decisions. Wild ranks run from 1 to 13 in
 * DealPile but are passed to the makers as an index from 0 to 12.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RummyTestUtil.h"
#include "game/config/rows/RecordSchema.h"
#include "game/rummy/rules/CardsManager.h"

namespace quillo::rummy::test {
namespace {

// Makes a settings row from the values a test cares about. The defaults remove 2 cards from each
// hand, with a joker probability of 20 and both hold and reuse at 50 percent.
DealCardsRow Row(int id, std::int64_t minCoin, std::int64_t maxCoin,
                 std::vector<std::int32_t> player0Holes = {2}, int player0Joker = 20, int hold = 50,
                 int reuse = 50, std::vector<std::int32_t> robotHoles = {2}, int robotJoker = 20) {
    return RecordSchema::Make<DealCardsRow>(
        std::int32_t{id}, minCoin, maxCoin, std::move(player0Holes), std::int32_t{player0Joker},
        std::int32_t{hold}, std::int32_t{reuse}, std::move(robotHoles), std::int32_t{robotJoker});
}

// Ids allow comparing hands from two models, whose card pointers always differ.
std::vector<int> Ids(const std::vector<CardData*>& cards) {
    std::vector<int> ids;
    for (const CardData* card : cards) ids.push_back(card->id);
    return ids;
}

// Every card of the deck is in exactly one of the lists.
void ExpectEveryCardOnce(const std::vector<std::vector<CardData*>>& lists, std::size_t total) {
    std::multiset<int> ids;
    for (const auto& list : lists)
        for (const CardData* card : list) ids.insert(card->id);
    // The multiset counts duplicates and the set does not, so both reach total only when nothing
    // is missing and nothing appears twice.
    EXPECT_EQ(ids.size(), total);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), total);
}

// A shuffled closed pile with the wild card out and the jokers flagged.
std::vector<CardData*> DealPile(GameModel& model, RandomSource& random, int wildRank) {
    MakeWild(model, wildRank);
    std::vector<CardData*> pile;
    for (CardData& card : model.CardDatas()) pile.push_back(&card);
    Shuffle(random, pile);
    // The shuffle comes first, so the seed decides which card of the wild rank is taken out. The
    // rank must be 1 to 13: without a match, erase would get the end iterator. 105 cards remain.
    pile.erase(std::find_if(pile.begin(), pile.end(), [&](const CardData* card) {
        return card->RankIndex() == wildRank - 1;
    }));
    return pile;
}

TEST(DealCardsMaker, RowByCoinPool) {
    const std::vector<DealCardsRow> rows{Row(1, 0, 1000), Row(2, 1000, 5000),
                                         Row(3, 5000, 1'000'000'000)};
    struct Case {
        std::int64_t pool;
        bool protect;
        int row;
    };
    // A row covers its minimum but not its maximum: 999 is in row 1 and 1000 in row 2. A pool
    // outside all ranges, such as -5 or 2,000,000,000, falls back to the first row, and so does
    // protection, even though 2000 lies in row 2.
    for (const Case& c : {Case{0, false, 1}, Case{999, false, 1}, Case{1000, false, 2},
                          Case{4999, false, 2}, Case{5000, false, 3}, Case{-5, false, 1},
                          Case{2'000'000'000, false, 1}, Case{2000, true, 1}})
        EXPECT_EQ(DealCardsMaker::SelectRow(rows, c.protect, c.pool)->id(), c.row) << c.pool;
    EXPECT_EQ(DealCardsMaker::SelectRow({}, false, 10), nullptr);

    GameModel model;
    SeededRandom random(1);
    DealCardsMaker maker(model, random);
    model.SetStanding(PlayerStanding{10, 3, 2, true});
    EXPECT_TRUE(maker.LoadDealTable(rows, 1000));
    EXPECT_EQ(maker.SelectedRowId(), 2);
    // Two games played are within the protect count of 3, so the same pool of 1000 now selects the
    // first row.
    model.SetStanding(PlayerStanding{2, 3, 2, true});
    EXPECT_TRUE(maker.LoadDealTable(rows, 1000));
    EXPECT_EQ(maker.SelectedRowId(), 1);
    // An empty table fails and also clears the settings loaded before, so the holes of row 1 do
    // not linger.
    EXPECT_FALSE(maker.LoadDealTable({}, 1000));
    EXPECT_TRUE(maker.Settings().player0Holes.empty());
}

TEST(DealCardsMaker, ReuseCount) {
    struct Case {
        int held;
        int percent;
        int count;
    };
    // The share is rounded down and kept between 1 and 5: 3 at 50 percent is 1.5, giving 1; 8 at
    // 100 percent is cut to 5; 1 at 0 percent is raised to 1. With no cards held the result is 0,
    // not 1.
    for (const Case& c : {Case{3, 50, 1}, Case{8, 100, 5}, Case{1, 0, 1}, Case{2, 100, 2},
                          Case{4, 60, 2}, Case{0, 100, 0}})
        EXPECT_EQ(DealCardsMaker::ReuseCount(c.held, c.percent), c.count)
            << c.held << " x " << c.percent;
}

TEST(DealCardsMaker, NoHolesLeavesThePlannedHand) {
    const std::vector<DealCardsRow> rows{Row(1, 0, 100, {0}, 30, 100, 100, {0}, 30)};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        GameModel dealt;
        GameModel planned;
        // Two equal generators run side by side. If the maker took an extra roll before planning,
        // the sequences would part and the hands would differ.
        SeededRandom dealtRandom(seed);
        SeededRandom plannedRandom(seed);
        std::vector<CardData*> dealtPile = DealPile(dealt, dealtRandom, 7);
        std::vector<CardData*> plannedPile = DealPile(planned, plannedRandom, 7);
        DealCardsMaker maker(dealt, dealtRandom);
        dealt.SetStanding(PlayerStanding{100, 3, 5, true});
        ASSERT_TRUE(maker.LoadDealTable(rows, 0));
        std::vector<CardData*> reuse;
        const auto hand = maker.MakePlayer0Hand(dealtPile, 6, reuse);
        HandPatternMaker patterns(plannedRandom);
        const auto pattern = patterns.MakeHand(plannedPile, 30, 6);
        EXPECT_EQ(Ids(hand), Ids(pattern.hand));
        EXPECT_EQ(Ids(dealtPile), Ids(plannedPile));
        // Hold and reuse are both 100 percent, yet without holes there is nothing to hold back.
        EXPECT_TRUE(reuse.empty());
    }
}

TEST(DealCardsMaker, HandsHoldThirteenCardsAndNothingIsLost) {
    const std::vector<DealCardsRow> rows{Row(1, 0, 100, {0, 3, 6}, 40, 100, 100, {1, 4}, 60)};
    int heldDeals = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        GameModel model;
        SeededRandom random(seed);
        std::vector<CardData*> pile = DealPile(model, random, static_cast<int>(seed % 13) + 1);
        DealCardsMaker maker(model, random);
        ASSERT_TRUE(maker.LoadDealTable(rows, 0));
        // The index of the wild rank given to DealPile: seed 14 makes rank 2 wild, index 1.
        const int wild = static_cast<int>(seed % 13);
        std::vector<CardData*> reuse;
        // Braces evaluate left to right, so each hand is taken from what the one before left in
        // the pile.
        const std::vector<std::vector<CardData*>> hands{
            maker.MakePlayer0Hand(pile, wild, reuse), maker.MakeRobotHand(pile, wild),
            maker.MakePlayer0EarlyHand(pile, wild), maker.MakeRobotHand(pile, wild)};
        for (const auto& hand : hands) EXPECT_EQ(hand.size(), 13u);
        EXPECT_LE(reuse.size(), 5u);
        // Held back whenever the once-a-deal roll fell below 100 and there were holes: all of
        // them, as 3 or 6 holes at 100 percent go back.
        if (!reuse.empty()) {
            ++heldDeals;
            // Three holes come back as 3, while six are cut to the limit of 5.
            EXPECT_TRUE(reuse.size() == 3u || reuse.size() == 5u) << reuse.size();
        }
        std::vector<std::vector<CardData*>> all = hands;
        all.push_back(pile);
        all.push_back(reuse);
        // Four hands hold 52 cards, so the pile and the held-back cards together must hold the
        // other 53.
        ExpectEveryCardOnce(all, 105);
    }
    // Deals without holes hold nothing back, so far fewer than 300 can be asked for. The floor
    // makes sure the branch above really ran.
    EXPECT_GT(heldDeals, 100);
}

TEST(DealCardsMaker, HoldPercentZeroNeverHoldsBack) {
    const std::vector<DealCardsRow> rows{Row(1, 0, 100, {5}, 40, 0, 100, {5}, 40)};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        GameModel model;
        SeededRandom random(seed);
        std::vector<CardData*> pile = DealPile(model, random, 3);
        DealCardsMaker maker(model, random);
        ASSERT_TRUE(maker.LoadDealTable(rows, 0));
        std::vector<CardData*> reuse;
        EXPECT_EQ(maker.MakePlayer0Hand(pile, 2, reuse).size(), 13u);
        EXPECT_TRUE(reuse.empty());
        // Five cards were taken out of the hand, yet 92 remain in the pile, so they went back
        // there and not into reuse.
        EXPECT_EQ(pile.size(), 105u - 13u);
    }
}

TEST(HandPatternMaker, PlanFromScriptedRolls) {
    // Rolls 0 and 0: two sequences of 3, then one of 5, then two single additions.
    ScriptedRandom jokers({0, 0, 100, 100});
    HandPatternMaker always(jokers);
    std::vector<int> sizes;
    std::vector<int> kinds;
    for (const auto& group : always.MakePlan(100)) {
        sizes.push_back(group.size);
        kinds.push_back(group.kind);
    }
    // The groups were made as 3, 3, 5 but the plan lists them from largest to smallest. Their 11
    // cards leave room for two additions to reach 13.
    EXPECT_EQ(sizes, (std::vector<int>{5, 3, 3, 1, 1}));
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 3, 3}));

    // Probability 0: the first addition grows the first sequence to 4; the second picks the
    // sequence of 5, which cannot grow, and adds a lone joker after all.
    ScriptedRandom grow({0, 0, 50, 0, 50, 2});
    HandPatternMaker never(grow);
    sizes.clear();
    kinds.clear();
    for (const auto& group : never.MakePlan(0)) {
        sizes.push_back(group.size);
        kinds.push_back(group.kind);
    }
    EXPECT_EQ(sizes, (std::vector<int>{5, 4, 3, 1}));
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 3}));
}

TEST(HandPatternMaker, PlansAndPlacedHands) {
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        GameModel model;
        SeededRandom random(seed);
        const int wildRank = static_cast<int>(seed % 13) + 1;
        std::vector<CardData*> pile = DealPile(model, random, wildRank);
        HandPatternMaker maker(random);
        // Cycles through 0, 50 and 100, so plans without, with some and with many lone jokers are
        // all tried.
        const int probability = static_cast<int>(seed % 3) * 50;
        const std::vector<CardData*> before = pile;
        const HandPattern pattern = maker.MakeHand(pile, probability, wildRank - 1);

        int planned = 0;
        int sequences = 0;
        for (std::size_t i = 0; i < pattern.plan.size(); ++i) {
            const HandPatternGroup& group = pattern.plan[i];
            planned += group.size;
            if (i > 0) {
                EXPECT_GE(pattern.plan[i - 1].size, group.size);
            }
            if (group.kind == GameModel::Seq) {
                ++sequences;
                EXPECT_GE(group.size, 3);
                EXPECT_LE(group.size, 5);
            } else if (group.kind == GameModel::Set) {
                EXPECT_GE(group.size, 3);
                EXPECT_LE(group.size, 4);
                // A set never has the wild rank; placed in one rank and different suits.
                std::set<int> suits;
                for (const CardData* card : group.cards) {
                    EXPECT_NE(card->RankIndex(), wildRank - 1);
                    EXPECT_EQ(card->rank, group.cards.front()->rank);
                    suits.insert(card->SuitIndex());
                }
                // As many suits as cards means no suit repeats, which also limits a set to four
                // cards.
                EXPECT_EQ(suits.size(), group.cards.size());
            } else {
                EXPECT_EQ(group.size, 1);
                for (const CardData* card : group.cards) EXPECT_TRUE(card->isJoker);
            }
        }
        // The planned sizes must fill a hand exactly; the placed cards are counted separately
        // below.
        EXPECT_EQ(planned, 13);
        EXPECT_GE(sequences, 2);
        EXPECT_EQ(pattern.hand.size(), 13u);
        EXPECT_EQ(pile.size(), before.size() - 13);
        ExpectEveryCardOnce({pattern.hand, pile}, before.size());
        // The cards left keep their order.
        std::vector<CardData*> kept;
        for (CardData* card : before)
            if (std::find(pattern.hand.begin(), pattern.hand.end(), card) == pattern.hand.end())
                kept.push_back(card);
        // Removing cards by swapping in the last one would pass the size and uniqueness checks but
        // fail here.
        EXPECT_EQ(kept, pile);
    }
}

TEST(HandPatternMaker, WithoutJokersInThePileTheHandIsFilledUp) {
    GameModel model;
    SeededRandom random(17);
    std::vector<CardData*> pile = DealPile(model, random, 4);
    // Probability 100 still plans lone jokers, but the pile has none to give, so other cards must
    // take their places.
    std::erase_if(pile, [](const CardData* card) { return card->isJoker; });
    HandPatternMaker maker(random);
    const std::size_t size = pile.size();
    for (int round = 0; round < 20; ++round) {
        const HandPattern pattern = maker.MakeHand(pile, 100, 3);
        EXPECT_EQ(pattern.hand.size(), 13u);
        for (const CardData* card : pattern.hand) EXPECT_FALSE(card->isJoker);
        // Each hand takes 13 cards. Even from 105, six rounds leave 27, so this check ends the
        // loop well before 20 rounds and no hand is asked of a pile under 39.
        if (pile.size() < 13 + 26) break;
    }
    EXPECT_LT(pile.size(), size);
}

}  // namespace
}  // namespace quillo::rummy::test
