#pragma once

#include <span>
#include <vector>

#include "game/rummy/rules/CardData.h"
#include "game/rummy/rules/CardGroup.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {

// The rules of the groups the player makes on screen: looser than the evaluator's (a group is
// never checked again once formed, and the points shown trust the group kinds). They read only
// what a card view shows of its card: printed suit and rank, the joker flag and whether it is a
// paper joker. The evaluator stays the judge of a declare.
class HandGroupRules {
public:
    using Cards = std::span<const rummy::CardData* const>;

    // One group of a grouping pass: `count` cards of the input from `start`.
    struct GroupCut {
        rummy::HandGroupType kind = rummy::HandGroupType::Single;
        int start = 0;
        int count = 0;
    };

    // Whether `count` cards from `start` form a run. Natural cards are assumed to share a suit;
    // with two or more jokers one of them must be a wild card of that suit standing in its own
    // place. With aceLow and an ace in the range, a failed test is tried again with the ace
    // above the king (Q-K-A is a run, K-A-2 is not).
    static bool IsSeq(Cards cards, int start, int count, bool aceLow);

    // A set takes at most one joker; a natural card needs the printed rank of the group's first
    // card and a suit no card of the group has.
    static bool CanAcceptInSet(Cards group, const rummy::CardData& card);
    // A run needs a natural card already; a natural card must have the suit of the first natural
    // card and a rank no card has (jokers by printed rank); then the whole list must be a run.
    static bool CanAcceptInSequence(Cards group, const rummy::CardData& card);
    // Every card of the first card's printed suit, and the printed ranks without a gap (aces
    // high when a natural court card is held).
    static bool IsPureSeq(Cards group);

    // Cuts an ordered list of cards into consecutive groups; every card lands in exactly one.
    static std::vector<GroupCut> SplitIntoGroups(Cards cards);

    // The display order of a run's cards, as indexes into `cards`: natural cards by rank, jokers
    // filling the gaps and then continuing upwards, jokers left over in front. Every index
    // appears once.
    static std::vector<int> ReOrderSequence(Cards cards);

    // What the hand shows as points for one card: jokers 0, two to nine their face value, the
    // others 10.
    static int CardPoint(const rummy::CardData& card);

    // Life labels of the groups of both rows in screen order (first row left to right, then the
    // second row): sets get Set, the first pure run FirstLife, the next run SecondLife, later
    // runs Life. Single groups get None.
    struct LifeInput {
        rummy::HandGroupType kind = rummy::HandGroupType::Single;
        bool pure = false;
    };
    static std::vector<rummy::GroupLife> LifeTypes(std::span<const LifeInput> groups);

    // The points shown for the groups in screen order: single cards always count; grouped cards
    // count until a first life is on screen, then all but the first life until a second life is
    // too. Capped at 80.
    struct ScoreInput {
        rummy::HandGroupType kind = rummy::HandGroupType::Single;
        rummy::GroupLife life = rummy::GroupLife::None;
        int points = 0;
    };
    static int HandScore(std::span<const ScoreInput> groups);
};

}  // namespace quillo
