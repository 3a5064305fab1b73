// The rules of the groups the player makes on screen, and the arithmetic that lays the hand out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rummy/HandGroupRules.h"
#include "game/rummy/HandLayout.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {
namespace {

using rummy::CardData;
using rummy::CardRank;
using rummy::CardSuit;
using rummy::GameModel;
using rummy::GroupLife;
using rummy::HandGroupType;

constexpr CardSuit D = CardSuit::Diamond;
constexpr CardSuit C = CardSuit::Club;
constexpr CardSuit H = CardSuit::Heart;
constexpr CardSuit S = CardSuit::Spade;

// A deck whose cards are named like "7h", "Qs", "Ah'" (the second deck's copy), "PJ" and "PJ'"
// (the paper jokers); "*" marks a card of the round's wild rank.
class Deck {
public:
    // Reads the marks from the end of the name, first "*" and then "'", so a wild card of the
    // second deck is written "9s'*". In the other order the wild mark would not be seen. What
    // remains has to be "PJ" or one rank letter and one suit letter from the lists below, as
    // unknown letters are not caught.
    const CardData* operator()(const std::string& name) {
        std::string text = name;
        bool wild = false;
        if (!text.empty() && text.back() == '*') {
            wild = true;
            text.pop_back();
        }
        int deck = 0;
        if (!text.empty() && text.back() == '\'') {
            deck = 1;
            text.pop_back();
        }
        // Returned before the wild flag is set, so "*" has no effect on a paper joker.
        if (text == "PJ") return model_.Card(deck == 0 ? GameModel::Joker1 : GameModel::Joker2);
        const std::string ranks = "A23456789TJQK";
        const std::string suits = "dchs";
        // The position in the string is the enum value: A is 0, T is 9 and K is 12; for suits d is
        // 0 and s is 3.
        auto rank = static_cast<CardRank>(ranks.find(text[0]));
        auto suit = static_cast<CardSuit>(suits.find(text[1]));
        CardData* card = model_.Card(GameModel::CardId(deck, suit, rank));
        // Written for plain cards too, so the last name used for a card decides: asking for "5h"
        // after "5h*" makes it plain again.
        card->isJoker = wild;
        return card;
    }
    // Keeps the order of the names, which the rules depend on. The pointers lead into this Deck's
    // model and are good only while the Deck lives.
    std::vector<const CardData*> List(std::initializer_list<std::string> names) {
        std::vector<const CardData*> cards;
        for (const auto& n : names) cards.push_back((*this)(n));
        return cards;
    }

private:
    GameModel model_;
};

struct SeqCase {
    const char* what;
    // An initializer_list does not own its strings; they live as long as the array of cases that
    // is initialised with them. Keep the cases in a plain local array and not in a container that
    // copies them.
    std::initializer_list<std::string> cards;
    bool expected;
};

TEST(HandGroupRulesTest, IsSeqAcceptsRunsAndJokersStandingIn) {
    const SeqCase cases[] = {
        {"plain run", {"5h", "6h", "7h"}, true},
        {"one gap, one joker", {"5h", "7h", "PJ"}, true},
        {"two gaps, one joker", {"5h", "8h", "PJ"}, false},
        {"two gaps, wild sixes of other suits", {"5h", "8h", "6s*", "6c*"}, false},
        {"two gaps, one wild six in its own place", {"5h", "8h", "6s*", "6h*"}, true},
        {"no gap, two wild cards of another suit", {"3h", "4h", "9s*", "9s'*"}, false},
        {"no gap, two jokers, one extends the run", {"3h", "4h", "5h*", "5s*"}, true},
        {"two gaps, two paper jokers (they never fit)", {"5h", "8h", "PJ", "PJ'"}, false},
        {"queen, king, ace", {"Qs", "Ks", "As"}, true},
        {"ace, two, three", {"As", "2s", "3s"}, true},
        {"no wrap past the king", {"Ks", "As", "2s"}, false},
        {"a rank twice", {"5h", "5h'", "7h"}, false},
        {"only jokers", {"PJ", "PJ'", "9s*"}, false},
    };
    for (const SeqCase& c : cases) {
        Deck deck;
        auto cards = deck.List(c.cards);
        EXPECT_EQ(HandGroupRules::IsSeq(cards, 0, static_cast<int>(cards.size()), true), c.expected)
            << c.what;
    }
}

TEST(HandGroupRulesTest, IsSeqTestsOnlyTheRangeAndRefusesOneOutside) {
    Deck deck;
    auto cards = deck.List({"Kc", "5h", "6h", "7h", "2d"});
    // The numbers are start and count: 1 and 3 cover 5h, 6h and 7h and leave out the king and the
    // two.
    EXPECT_TRUE(HandGroupRules::IsSeq(cards, 1, 3, true));
    EXPECT_FALSE(HandGroupRules::IsSeq(cards, 0, 3, true));
    // Start 3 with three cards would reach index 5 of a five-card list; such a range is refused
    // and not cut short.
    EXPECT_FALSE(HandGroupRules::IsSeq(cards, 3, 3, true));
    EXPECT_FALSE(HandGroupRules::IsSeq(cards, -1, 2, true));
}

struct AcceptCase {
    const char* what;
    std::initializer_list<std::string> group;
    std::string card;
    bool expected;
};

// Jokers in a set are judged by what is printed on them. With 5h* as the first card the set's rank
// is five, so 7s is refused and 5s accepted although two sevens are present. 9d* likewise takes up
// diamonds and keeps 7d out.
TEST(HandGroupRulesTest, SetAcceptance) {
    const AcceptCase cases[] = {
        {"empty group", {}, "7c", true},
        {"a missing suit", {"7h", "7s", "7d"}, "7c", true},
        {"a suit already there", {"7h", "7s", "7d"}, "7h'", false},
        {"another rank", {"7h", "7s", "7d"}, "8c", false},
        {"a first joker", {"7h", "7s", "7d"}, "PJ", true},
        {"a second joker", {"PJ", "7s", "7d"}, "9c*", false},
        {"the first card's printed rank decides", {"5h*", "7c", "7d"}, "7s", false},
        {"the first card's printed rank, matched", {"5h*", "7c", "7d"}, "5s", true},
        {"a joker's printed suit counts", {"7h", "7s", "9d*"}, "7d", false},
    };
    for (const AcceptCase& c : cases) {
        Deck deck;
        auto group = deck.List(c.group);
        EXPECT_EQ(HandGroupRules::CanAcceptInSet(group, *deck(c.card)), c.expected) << c.what;
    }
}

// A card is accepted when the run can still be closed with it. 9h beside 4h 5h 6h would need both
// 7 and 8. Jh fits below Qh Kh Ah with a joker present, because the joker can move in front of the
// jack. The printed rank of 6s* blocks 6h, and a group of jokers alone refuses a natural card.
TEST(HandGroupRulesTest, SequenceAcceptance) {
    const AcceptCase cases[] = {
        {"empty group", {}, "7c", true},
        {"the next card", {"4h", "5h", "6h"}, "7h", true},
        {"the card below", {"4h", "5h", "6h"}, "3h", true},
        {"another suit", {"4h", "5h", "6h"}, "7s", false},
        {"a rank already there", {"4h", "5h", "6h"}, "5h'", false},
        {"a gap the run cannot close", {"4h", "5h", "6h"}, "9h", false},
        {"a paper joker", {"Qh", "Kh", "Ah"}, "PJ", true},
        {"a jack below a queen-king-ace with a joker", {"PJ", "Qh", "Kh", "Ah"}, "Jh", true},
        {"no natural card yet", {"PJ", "9s*"}, "4h", false},
        {"a joker's printed rank counts", {"4h", "5h", "6s*"}, "6h", false},
    };
    for (const AcceptCase& c : cases) {
        Deck deck;
        auto group = deck.List(c.group);
        EXPECT_EQ(HandGroupRules::CanAcceptInSequence(group, *deck(c.card)), c.expected) << c.what;
    }
}

TEST(HandGroupRulesTest, PureSequenceAllowsAWildCardInItsOwnPlaceOnly) {
    Deck deck;
    EXPECT_TRUE(HandGroupRules::IsPureSeq(deck.List({"4h", "5h", "6h"})));
    // 5h* shows the suit and rank its place asks for. 5s* in the last line has the rank but not
    // the suit, so there it is a joker and the run is not pure.
    EXPECT_TRUE(HandGroupRules::IsPureSeq(deck.List({"4h", "5h*", "6h"})));
    EXPECT_TRUE(HandGroupRules::IsPureSeq(deck.List({"Qh", "Kh", "Ah"})));
    EXPECT_FALSE(HandGroupRules::IsPureSeq(deck.List({"4h", "PJ", "6h"})));
    EXPECT_FALSE(HandGroupRules::IsPureSeq(deck.List({"4h", "5s*", "6h"})));
}

using Cut = std::pair<HandGroupType, int>;

struct SplitCase {
    const char* what;
    std::initializer_list<std::string> cards;
    // Kind and length of each piece from left to right; a card outside any group is a Single of
    // length 1.
    std::vector<Cut> expected;
};

// The row is cut from the left and cards are never moved between pieces. In 5h 5h' 6h 7h the first
// five finds its copy next to it and is left single, and the run then starts at the second five.
// 8h 7h 9h is a Seq although it is out of order. Fewer than three cards make no group, so 8h 9h
// after a finished run become two singles.
TEST(HandGroupRulesTest, GroupingPassCutsARowIntoGroups) {
    constexpr auto Seq = HandGroupType::Seq;
    constexpr auto Set = HandGroupType::Set;
    constexpr auto One = HandGroupType::Single;
    const SplitCase cases[] = {
        {"a natural six stops the run",
         {"4h", "5h", "6h", "6c", "6s"},
         {{Seq, 3}, {One, 1}, {One, 1}}},
        {"a set of three", {"6c", "6s", "6h"}, {{Set, 3}}},
        {"the second wild card starts the next group",
         {"3h", "4h", "9s*", "9s'*"},
         {{Seq, 3}, {One, 1}}},
        {"a dropped card between two singles", {"8h", "7h", "9h", "Kc"}, {{Seq, 3}, {One, 1}}},
        {"two cards are two singles", {"8h", "9h"}, {{One, 1}, {One, 1}}},
        {"cards sharing nothing", {"2c", "9h", "Kd"}, {{One, 1}, {One, 1}, {One, 1}}},
        {"a duplicate ends the candidate", {"5h", "5h'", "6h", "7h"}, {{One, 1}, {Seq, 3}}},
        {"the longest run that passes",
         {"4h", "5h", "6h", "8h", "9h"},
         {{Seq, 3}, {One, 1}, {One, 1}}},
        {"a set keeps a single joker", {"7c", "7s", "PJ", "PJ'"}, {{Set, 3}, {One, 1}}},
    };
    for (const SplitCase& c : cases) {
        Deck deck;
        auto cards = deck.List(c.cards);
        std::vector<Cut> got;
        int next = 0;
        for (const auto& cut : HandGroupRules::SplitIntoGroups(cards)) {
            // The pieces have to follow one another without a hole or an overlap: each starts
            // where the one before ended, and the last ends at the row's size.
            EXPECT_EQ(cut.start, next) << c.what;
            next = cut.start + cut.count;
            got.emplace_back(cut.kind, cut.count);
        }
        EXPECT_EQ(next, static_cast<int>(cards.size())) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// A joker first fills a gap, then goes above the highest card, and goes in front when nothing fits
// above: in 5h 6h 9c* it plays the seven, but above Qh Kh Ah there is no place left. The ace is
// put low beside 2h 3h and high beside Qh Kh.
TEST(HandGroupRulesTest, SequenceOrderPutsJokersInGapsThenAboveThenInFront) {
    struct Case {
        std::initializer_list<std::string> cards;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"8h", "7h", "9h"}, {"7h", "8h", "9h"}},
        {{"PJ", "5h", "7h"}, {"5h", "PJ", "7h"}},
        {{"Qh", "Kh", "Ah", "PJ"}, {"PJ", "Qh", "Kh", "Ah"}},
        {{"PJ", "Qh", "Kh", "Ah", "Jh"}, {"PJ", "Jh", "Qh", "Kh", "Ah"}},
        {{"6h", "5h", "9c*"}, {"5h", "6h", "9c*"}},
        {{"Ah", "3h", "2h"}, {"Ah", "2h", "3h"}},
    };
    for (const Case& c : cases) {
        Deck deck;
        auto cards = deck.List(c.cards);
        std::vector<std::string> names(c.cards);
        std::vector<std::string> got;
        // ReOrderSequence returns positions in the input, not cards: for PJ 5h 7h the result is 1,
        // 0, 2, and names turns it back into text.
        for (int index : HandGroupRules::ReOrderSequence(cards)) got.push_back(names[index]);
        EXPECT_EQ(got, c.expected);
    }
}

// The flag says whether a sequence is pure. The first pure one becomes FirstLife wherever it
// stands, so the impure sequence at the far left is SecondLife although it comes before it. Later
// sequences, pure or not, are plain Life. A label therefore depends on the groups to its right
// too, and one pass from the left that labels as it goes would get the first group wrong.
TEST(HandGroupRulesTest, LifeLabelsInScreenOrder) {
    using L = HandGroupRules::LifeInput;
    constexpr auto Seq = HandGroupType::Seq;
    const std::vector<L> groups = {{Seq, false}, {HandGroupType::Set, false},    {Seq, true},
                                   {Seq, true},  {HandGroupType::Single, false}, {Seq, false}};
    EXPECT_EQ(HandGroupRules::LifeTypes(groups),
              (std::vector<GroupLife>{GroupLife::SecondLife, GroupLife::Set, GroupLife::FirstLife,
                                      GroupLife::Life, GroupLife::None, GroupLife::Life}));
}

TEST(HandGroupRulesTest, PointsShownCountGroupsUntilBothLivesShow) {
    using Sc = HandGroupRules::ScoreInput;
    constexpr auto Seq = HandGroupType::Seq;
    constexpr auto Set = HandGroupType::Set;
    constexpr auto One = HandGroupType::Single;
    struct Case {
        const char* what;
        std::vector<Sc> groups;
        int expected;
    };
    // The third value is the group's own points. Without a first life 24 + 21 + 5 = 50 count; with
    // it alone its 15 drop out and 21 + 5 = 26 remain; with both lives the set is free as well and
    // the single 5 is left. The last hand adds up to 90 and is capped.
    const Case cases[] = {
        {"no first life: every card counts",
         {{Seq, GroupLife::SecondLife, 24}, {Set, GroupLife::Set, 21}, {One, GroupLife::None, 5}},
         50},
        {"a first life alone: every other grouped card counts",
         {{Seq, GroupLife::FirstLife, 15}, {Set, GroupLife::Set, 21}, {One, GroupLife::None, 5}},
         26},
        {"both lives: only single cards",
         {{Seq, GroupLife::FirstLife, 15},
          {Seq, GroupLife::SecondLife, 24},
          {Set, GroupLife::Set, 21},
          {One, GroupLife::None, 5}},
         5},
        {"capped at 80",
         {{Set, GroupLife::Set, 30}, {Set, GroupLife::Set, 30}, {One, GroupLife::None, 30}},
         80},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandGroupRules::HandScore(c.groups), c.expected) << c.what;
}

// Number cards count their rank, the ace, ten and king count 10, and jokers count 0 whatever is
// printed on them, as 7s* shows.
TEST(HandGroupRulesTest, CardPointsShown) {
    Deck deck;
    EXPECT_EQ(HandGroupRules::CardPoint(*deck("7h")), 7);
    EXPECT_EQ(HandGroupRules::CardPoint(*deck("Ah")), 10);
    EXPECT_EQ(HandGroupRules::CardPoint(*deck("Th")), 10);
    EXPECT_EQ(HandGroupRules::CardPoint(*deck("Kh")), 10);
    EXPECT_EQ(HandGroupRules::CardPoint(*deck("7s*")), 0);
    EXPECT_EQ(HandGroupRules::CardPoint(*deck("PJ")), 0);
}

// The row is 720 wide, from -360 to 360. Two groups of three fill 400, and the other 320 is shared
// by three gaps, edges included: 106.667 each, so the first group starts at -253.333. The row of
// 4, 3, 3 starts at the edge and shares its 70 between the two inner gaps, 35 each. Eight single
// cards need 800, so seven gaps of -80 / 7 make them overlap.
TEST(HandLayoutTest, RowsSpreadTheirGroups) {
    struct Case {
        const char* what;
        std::vector<int> counts;
        float gap;
        std::vector<float> lefts;
        // Sorting order of each group's first card. The next group starts at this order plus its
        // card count plus one, which leaves a number for the frame: 5 + 3 + 1 = 9.
        std::vector<int> orders;
    };
    const Case cases[] = {
        {"two groups of three", {3, 3}, 106.667f, {-253.333f, 53.333f}, {5, 9}},
        {"a full row of 4, 3, 3 ends at the right edge",
         {4, 3, 3},
         35,
         {-360, -75, 160},
         {5, 10, 14}},
        {"groups of 3 and 4", {3, 4}, 90, {-270, 20}, {5, 9}},
        {"one group of nine", {9}, 0, {-360}, {5}},
        {"eight single cards overlap",
         {1, 1, 1, 1, 1, 1, 1, 1},
         -11.4286f,
         {-360, -271.429f, -182.857f, -94.286f, -5.714f, 82.857f, 171.429f, 260},
         {5, 7, 9, 11, 13, 15, 17, 19}},
        {"seven single cards",
         {1, 1, 1, 1, 1, 1, 1},
         2.5f,
         {-357.5f, -255, -152.5f, -50, 52.5f, 155, 257.5f},
         {5, 7, 9, 11, 13, 15, 17}},
    };
    for (const Case& c : cases) {
        HandLayout::RowPlan plan = HandLayout::PlanRow(c.counts);
        EXPECT_NEAR(plan.gap, c.gap, 0.01f) << c.what;
        ASSERT_EQ(plan.lefts.size(), c.lefts.size()) << c.what;
        for (std::size_t i = 0; i < c.lefts.size(); ++i) {
            EXPECT_NEAR(plan.lefts[i], c.lefts[i], 0.01f) << c.what << " group " << i;
        }
        EXPECT_EQ(plan.orders, c.orders) << c.what;
        float right = plan.lefts.back() + HandLayout::GetGroupWidth(c.counts.back());
        // An overlapping row has to end exactly at the right edge: the last of eight single cards
        // starts at 260 and is 100 wide.
        if (c.counts.size() > 1 && c.gap < 0) {
            EXPECT_NEAR(right, 360, 0.01f) << c.what;
        }
    }
    // Kept out of the table because the loop reads the last element of both lists, which an empty
    // row does not have.
    EXPECT_TRUE(HandLayout::PlanRow({}).lefts.empty());
}

// A group is 100 wide plus 50 for each further card, so five cards take 100 + 4 * 50 = 300.
TEST(HandLayoutTest, GroupWidthsCardsAndFrames) {
    EXPECT_EQ(HandLayout::GetGroupWidth(1), 100);
    EXPECT_EQ(HandLayout::GetGroupWidth(3), 200);
    EXPECT_EQ(HandLayout::GetGroupWidth(5), 300);
    EXPECT_EQ(HandLayout::GetGroupWidth(9), 500);
    // Offsets run from the group's centre to each card's centre, so they are symmetric and a lone
    // card sits at 0.
    const float five[] = {-100, -50, 0, 50, 100};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(HandLayout::CardOffset(5, k), five[k]);
    EXPECT_EQ(HandLayout::CardOffset(1, 0), 0);
    // Frames of a row of 3 and 4 cards draw just above their cards: 8 and 13.
    HandLayout::RowPlan plan = HandLayout::PlanRow(std::vector<int>{3, 4});
    EXPECT_EQ(plan.orders[0] + 3, 8);
    EXPECT_EQ(plan.orders[1] + 4, 13);
}

// The first row gets half the cards rounded down, so 13 cards split into 6 and 7.
TEST(HandLayoutTest, DealSpreadsEachRowEvenly) {
    EXPECT_EQ(HandLayout::DealFirstRowCount(13), 6);
    EXPECT_EQ(HandLayout::DealFirstRowCount(14), 7);
    // Each card is centred in an equal share of the 720: six cards get 120 each, and the first
    // centre is -360 + 60 = -300. Seven cards get 102.857 each, which puts the first at -308.571.
    const float six[] = {-300, -180, -60, 60, 180, 300};
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(HandLayout::DealX(6, j), six[j], 0.001f);
    EXPECT_NEAR(HandLayout::DealX(7, 0), -308.571f, 0.001f);
    EXPECT_NEAR(HandLayout::DealX(7, 1) - HandLayout::DealX(7, 0), 102.857f, 0.001f);
    EXPECT_NEAR(HandLayout::DealX(7, 6), 308.571f, 0.001f);
}

}  // namespace
}  // namespace quillo
