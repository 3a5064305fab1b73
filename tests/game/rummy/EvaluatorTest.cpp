/*
 * Runs HandCardsModel's grouping search on small hands written as text and on random ones, and
 * compares groups, points, card weights and wanted cards with what is expected. The written hands
 * come from a GameModel whose wild rank is set first; the search takes CardData pointers, leaves
 * its weights on the cards themselves and returns the rest as a HandGroupInfo. FindWantedCards
 * works from such an info, so it runs after a search. The last test replaces the written
 * expectations with the result of ReferenceBestGroups for the same hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ReferenceEvaluator.h"
#include "RummyTestUtil.h"
#include "game/rummy/rules/HandCardsModel.h"

namespace quillo::rummy::test {
namespace {

// Joins the reported groups in their own order, as in "D1 D2 D3 | C4 C5 C6"; no groups give an
// empty string. The text is compared whole, so a different order of groups, or of cards inside a
// group, fails a case as well. Entries of groups at or past groupCount are not read.
std::string GroupsText(const HandGroupInfo& info) {
    std::string text;
    for (int i = 0; i < info.groupCount; ++i) {
        if (i > 0) text += " | ";
        text += Names(info.groups[static_cast<std::size_t>(i)].cards);
    }
    return text;
}

struct EvaluatorCase {
    const char* what;
    int wild;  // rank 1..13, 0 for paper jokers only
    // Suit letter and rank 1..13, so the jack of hearts is H11 and an ace is 1; a bare J is a
    // paper joker.
    const char* hand;
    int points;
    // Expected groups as GroupsText prints them, empty when the search should report none.
    const char* groups;
};

class EvaluatorCases : public testing::TestWithParam<EvaluatorCase> {};

TEST_P(EvaluatorCases, PointsAndGroups) {
    const EvaluatorCase& c = GetParam();
    GameModel model;
    MakeWild(model, c.wild);
    HandCardsModel evaluator(model);
    const std::vector<CardData*> hand = Cards(model, c.hand);
    const HandGroupInfo& info = evaluator.FindBestGroups(hand);
    EXPECT_EQ(info.points, c.points);
    EXPECT_EQ(GroupsText(info), c.groups);
    // Loose cards plus the sizes of the groups must add up to the hand: with 14 cards and groups
    // of 3, 3, 3 and 4, one card has to be loose.
    EXPECT_EQ(
        info.looseCards.size() +
            [&] {
                std::size_t grouped = 0;
                for (int i = 0; i < info.groupCount; ++i)
                    grouped += info.groups[static_cast<std::size_t>(i)].cards.size();
                return grouped;
            }(),
        hand.size());
}

// Points are the sum of the loose cards, with aces and court cards at 10 and jokers at 0. In the
// hand without a pure sequence and with sevens wild this gives 10+10+10+2+3+10+10+4+6+9+10 = 84,
// which is capped at 80. The first two cases differ by S13: with it the hand has 14 cards and the
// single loose D9 costs nothing, without it the hand has 13 and D9 counts 9.
INSTANTIATE_TEST_SUITE_P(
    HandCardsModel, EvaluatorCases,
    testing::Values(
        EvaluatorCase{"14 cards, one natural over, declares", 0,
                      "D1 D2 D3 C4 C5 C6 H7 H8 H9 S10 S11 S12 S13 D9", 0,
                      "D1 D2 D3 | C4 C5 C6 | H7 H8 H9 | S10 S11 S12 S13"},
        EvaluatorCase{"13 cards, the same card over counts", 0,
                      "D1 D2 D3 C4 C5 C6 H7 H8 H9 S10 S11 S12 D9", 9,
                      "D1 D2 D3 | C4 C5 C6 | H7 H8 H9 | S10 S11 S12"},
        EvaluatorCase{"no pure sequence: every natural counts, capped at 80", 7,
                      "D1 H1 S1 C2 C3 J H10 H11 D7 S4 S6 D9 C13", 80, ""},
        EvaluatorCase{"only a pure sequence: everything outside it counts", 8,
                      "D1 D2 D3 S9 C9 H9 C2 C4 H10 H12 S4 S6 D13", 73, "D1 D2 D3"},
        EvaluatorCase{"Q-K-A is a pure sequence", 0, "H12 H13 H1 D2 D3 D4 S5 S6 S7 C8 C9 C10 C11",
                      0, "D2 D3 D4 | C8 C9 C10 C11 | H12 H13 H1 | S5 S6 S7"},
        EvaluatorCase{"K-A-2 is no sequence", 4, "D5 D6 D7 H13 H1 H2 C9 C9 S3 S3 H7 C11 S12", 73,
                      "D5 D6 D7"},
        EvaluatorCase{"K-A and a joker after the first group: joker first", 0,
                      "D1 D2 D3 S13 S1 J C5 C5 H7 H8 D10 H11 C12", 55, "D1 D2 D3 | J S13 S1"},
        EvaluatorCase{"a 6-card run splits into two sequences", 0,
                      "D1 D2 D3 D4 D5 D6 S9 C9 H11 H13 C2 S4 S7", 51, "D1 D2 D3 | D4 D5 D6"},
        EvaluatorCase{"two gaps need two jokers: refused", 0,
                      "D1 D2 D3 H5 J H7 J H9 S13 S13 C12 C12 D11", 55, "D1 D2 D3 | H7 J H9"},
        EvaluatorCase{"one natural and two jokers is no set", 0,
                      "D1 D2 D3 C4 C5 C6 S9 J J H12 H12 C10 S13", 49, "D1 D2 D3 | C4 C5 C6"},
        EvaluatorCase{"a wild card standing for itself keeps the first group pure", 5,
                      "D4 D5 D6 S1 S1 C9 C9 H2 H3 C12 S11 S8 D2", 73, "D4 D5 D6"},
        EvaluatorCase{"the same wild card in a later sequence is its joker", 5,
                      "C1 C2 C3 H4 H5 H6 S9 S9 D12 D12 C7 S13 H11", 65, "C1 C2 C3 | H4 H5 H6"},
        EvaluatorCase{"four naturals of a rank are a set of four", 0,
                      "D1 D2 D3 C4 C5 C6 D9 C9 H9 S9 S12 H13 C11", 30,
                      "D1 D2 D3 | C4 C5 C6 | D9 C9 H9 S9"},
        EvaluatorCase{"a set with one joker counts after two sequences", 0,
                      "D1 D2 D3 C4 C5 C6 H8 S8 J D12 C13 H11 S2", 32,
                      "D1 D2 D3 | C4 C5 C6 | H8 S8 J"},
        EvaluatorCase{"only jokers: 0 points and no groups", 5, "J J D5 C5 H5 S5 D5 C5 H5 S5", 0,
                      ""},
        EvaluatorCase{"identical cards sit in different groups", 0,
                      "D4 D5 D6 D4 D5 D6 C1 C2 C3 H9 H10 S11 S12", 39,
                      "D4 D5 D6 | D4 D5 D6 | C1 C2 C3"}),
    [](const testing::TestParamInfo<EvaluatorCase>& info) {
        // Test names may hold only letters, digits and underscores, which the texts in "what" do
        // not keep to, so a case is named by its position: the first is Case0. Inserting a case in
        // the middle renumbers those after it.
        return "Case" + std::to_string(info.index);
    });

// Follows a wild five through both roles. As H5 in the second group it counts as a joker although
// it sits in its own place; as D5 in the first group it is a natural card. Each result is checked
// in full before the next search, so nothing here depends on an earlier result surviving a later
// call.
TEST(HandCardsModel, GroupFieldsOfAWildCardAndOfIdenticalCards) {
    GameModel model;
    MakeWild(model, 5);
    HandCardsModel evaluator(model);
    const auto hand = Cards(model, "C1 C2 C3 H4 H5 H6 S9 S9 D12 D12 C7 S13 H11");
    const HandGroupInfo& info = evaluator.FindBestGroups(hand);
    ASSERT_EQ(info.groupCount, 2);
    EXPECT_EQ(info.groups[0].groupType, CardGroupType::PureSeq);
    EXPECT_EQ(info.groups[0].groupLife, GroupLife::FirstLife);
    // The second part equals 13 times the suit index plus the rank index of the group's lowest
    // card: club is 1 and the ace 0, so 13. For H4 below it is 2 * 13 + 3.
    EXPECT_EQ(info.groups[0].weight, 1024 + 13);
    EXPECT_EQ(info.groups[1].groupType, CardGroupType::Seq);
    EXPECT_EQ(info.groups[1].groupLife, GroupLife::SecondLife);
    EXPECT_EQ(info.groups[1].weight, 512 + 26 + 3);
    EXPECT_EQ(info.groups[1].jokersUsed, 1);
    // H5 was spent as the joker of this sequence, so it is not reported as a wild card standing
    // for itself.
    EXPECT_EQ(info.groups[1].naturalWildCard, nullptr);

    const auto first = Cards(model, "D4 D5 D6 S1 S1 C9 C9 H2 H3 C12 S11 S8 D2");
    const HandGroupInfo& pure = evaluator.FindBestGroups(first);
    EXPECT_EQ(pure.groups[0].groupType, CardGroupType::PureSeq);
    // D5, the second card of the hand, keeps its own place, so it is named here and jokersUsed
    // stays 0.
    EXPECT_EQ(pure.groups[0].naturalWildCard, first[1]);
    EXPECT_EQ(pure.groups[0].jokersUsed, 0);

    // The next hand holds two fives of diamonds that have to play as plain cards, so the wild rank
    // is cleared first.
    MakeWild(model, 0);
    const auto twins = Cards(model, "D4 D5 D6 D4 D5 D6 C1 C2 C3 H9 H10 S11 S12");
    const HandGroupInfo& both = evaluator.FindBestGroups(twins);
    ASSERT_EQ(both.groupCount, 3);
    // Compared by pointer, because both copies of a card print the same name. The first copies in
    // hand order go to the first group, the second copies to the next.
    EXPECT_EQ(both.groups[0].cards, (std::vector<CardData*>{twins[0], twins[1], twins[2]}));
    EXPECT_EQ(both.groups[1].cards, (std::vector<CardData*>{twins[3], twins[4], twins[5]}));
    EXPECT_EQ(both.groups[2].groupLife, GroupLife::Life);
    // The flag lives on cards that belong to the model, so a search has to leave it down on every
    // card, grouped or loose.
    for (CardData* card : twins) EXPECT_FALSE(card->searchUsed);
}

TEST(HandCardsModel, WeightsByBand) {
    GameModel model;
    MakeWild(model, 0);
    HandCardsModel evaluator(model);
    const auto hand = Cards(model, "D1 D2 D3 C4 C5 C6 D5 D7 S8 H8 C13 S1 H11");
    const HandGroupInfo& info = evaluator.FindBestGroups(hand);
    // Loose cards: 5 + 7 + 8 + 8 + 10 + 10 + 10 = 58.
    EXPECT_EQ(info.points, 58);
    // Grouped cards get 3200 less their points: D1 3190, D2 3198. D5 and D7, a run with one gap,
    // get 800 less the zero-based rank: 796 and 794. The two eights get 400 - 7 = 393. A card with
    // no partner gets 200 less its points, so C13, S1 and H11 all end at 190.
    const std::vector<int> expected{3190, 3198, 3197, 3196, 3195, 3194, 796,
                                    794,  393,  393,  190,  190,  190};
    for (std::size_t i = 0; i < hand.size(); ++i)
        EXPECT_EQ(hand[i]->weight, expected[i]) << Name(*hand[i]);
    // Heaviest first; cards of equal weight, such as S8 and H8, stand here in the order of the
    // hand.
    EXPECT_EQ(Names(info.looseCards), "D5 D7 S8 H8 C13 S1 H11");

    // Jokers: grouped ones by their printed rank (a paper joker is an ace), loose ones 1200.
    const auto withJokers = Cards(model, "D1 D2 D3 C4 J C6 H8 H8 S11 S11 D13 C10 J");
    evaluator.FindBestGroups(withJokers);
    // 3200 less the ace's 10 points, the same weight as a grouped D1.
    EXPECT_EQ(withJokers[4]->weight, 3190);
    EXPECT_EQ(withJokers[12]->weight, 1200);

    // A run passes over one rank that is not held once and closes at the second.
    const auto gaps = Cards(model, "D1 D2 D3 C4 C5 C6 H2 H4 H6 S9 S11 D12 C9");
    evaluator.FindBestGroups(gaps);
    // H3 is the first missing rank and is passed over; H5 is the second and closes the run. H2 and
    // H4 therefore get the run's 800 less their zero-based ranks, while H6 is left alone with 200
    // less its 6 points.
    EXPECT_EQ(gaps[6]->weight, 800 - 1);
    EXPECT_EQ(gaps[7]->weight, 800 - 3);
    EXPECT_EQ(gaps[8]->weight, 200 - 6);
    // S9 collects both bonuses: a run with S11 and a rank held once with C9.
    EXPECT_EQ(gaps[9]->weight, (800 - 8) + (400 - 8));
    EXPECT_EQ(gaps[12]->weight, 400 - 8);
}

TEST(HandCardsModel, WantedCards) {
    GameModel model;
    MakeWild(model, 0);
    HandCardsModel evaluator(model);
    std::vector<CardData*> wanted;
    // The same vector is passed to every call and its whole content is compared, so
    // FindWantedCards has to replace what the call before left in it.
    const auto expectWanted = [&](const char* hand, const char* want) {
        const auto cards = Cards(model, hand);
        evaluator.FindWantedCards(evaluator.FindBestGroups(cards), wanted);
        // Repeats are part of the expected text. In the first hand D5 asks for D4 and D6 and D7
        // asks for D6 and D8, so D6 is listed twice. C13 asks for C12 but not for the ace, while
        // S1 asks for S2.
        EXPECT_EQ(Names(wanted), want) << hand;
        // An id below CardsPerDeck means the first deck's copy, whichever copies the hand holds.
        for (const CardData* card : wanted) EXPECT_LT(card->id, GameModel::CardsPerDeck);
    };
    // Loose cards: neighbours of runs, then the missing suits of ranks held twice.
    expectWanted("D1 D2 D3 C4 C5 C6 D5 D7 S8 H8 C13 S1 H11",
                 "D4 D6 D6 D8 C12 H7 H9 H10 H12 S2 S7 S9 D8 C8");
    // Two neighbours pair up and want the ranks around them.
    expectWanted("D1 D2 D3 C4 C5 C6 H5 H6 S12 S12 C9 D11 H13",
                 "D10 D12 C8 C10 H4 H7 H12 S11 S13 S11 S13");
    // Nothing loose: beside the sequences, and the fourth suit of a set of three.
    expectWanted("D1 D2 D3 C4 C5 C6 H9 S9 D9 S10 S11 S12 S13", "D4 C3 C7 S9 C9");
    // A high ace at the end wants the two.
    expectWanted("H12 H13 H1 D2 D3 D4 S5 S6 S7 C8 C9 C10 C11", "D1 D5 C7 C12 H11 H2 S4 S8");
}

// Plays 2500 hands of 13 or 14 cards through both searches and expects the same answer in every
// field. The seed is fixed, so a failing round comes back on each run.
TEST(HandCardsModel, AgreesWithThePlainSearch) {
    GameModel model;
    HandCardsModel evaluator(model);
    SeededRandom random(20240611);
    for (int round = 0; round < 2500; ++round) {
        const int size = random.Range(13, 14);
        // Kinds 0 to 2 are random hands and 3 and 4 few-suit hands with a last argument of 1 or 2,
        // which makes 500 rounds of each kind.
        const int kind = round % 5;
        const std::vector<CardData*> hand =
            kind < 3 ? RandomHand(model, random, size) : FewSuitHand(model, random, size, kind - 2);
        // A wild-rank card taken from the discard pile plays as a plain card.
        if (kind == 1) {
            const auto wild = std::find_if(hand.begin(), hand.end(), [](const CardData* card) {
                return card->isJoker && !card->IsPaperJoker();
            });
            // Changed before either search runs, so both see the same card as plain. A hand
            // without a wild-rank card stays as it was dealt.
            if (wild != hand.end()) (*wild)->isJoker = false;
        }
        const ReferenceResult expected = ReferenceBestGroups(hand);
        const HandGroupInfo& info = evaluator.FindBestGroups(hand);
        // Adds the hand to the message of any assertion below, which is what makes a failing round
        // readable.
        SCOPED_TRACE(Names(hand));
        ASSERT_EQ(info.points, expected.points);
        // Has to stop the test on a mismatch, since the loop below uses the same index for
        // expected.groups.
        ASSERT_EQ(info.groupCount, static_cast<int>(expected.groups.size()));
        for (int i = 0; i < info.groupCount; ++i) {
            const CardGroup& group = info.groups[static_cast<std::size_t>(i)];
            const ReferenceGroup& want = expected.groups[static_cast<std::size_t>(i)];
            ASSERT_EQ(group.cards, want.cards) << "group " << i;
            ASSERT_EQ(group.groupType, want.type);
            ASSERT_EQ(group.groupLife, want.life);
            ASSERT_EQ(group.weight, want.key);
            ASSERT_EQ(group.jokersUsed, want.jokers);
            ASSERT_EQ(group.naturalWildCard, want.naturalWild);
            // Six cards in a row are split into two groups of three, so no group is longer than
            // five.
            ASSERT_LE(group.cards.size(), 5u);
        }
        // The two searches may list loose cards in different orders, so copies are sorted by
        // address and compared as collections. The evaluator's own order is checked separately
        // below on the untouched list.
        std::vector<CardData*> loose = info.looseCards;
        std::vector<CardData*> wantLoose = expected.looseCards;
        std::sort(loose.begin(), loose.end());
        std::sort(wantLoose.begin(), wantLoose.end());
        ASSERT_EQ(loose, wantLoose);
        // The comparison is strict, so equal weights may stand in either order and the list just
        // must not rise.
        ASSERT_TRUE(std::is_sorted(
            info.looseCards.begin(), info.looseCards.end(),
            [](const CardData* a, const CardData* b) { return a->weight > b->weight; }));
    }
}

}  // namespace
}  // namespace quillo::rummy::test
