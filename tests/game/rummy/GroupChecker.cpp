/*
 * Rechecks a finished grouping from the cards alone and reports the first fault as text, with an
 * empty string meaning none. CheckGrouping walks the groups in order, since position decides what
 * a group may be, and hands each one to CheckSequence or CheckSet. Along the way it gathers the
 * loose and grouped cards to compare them with the hand, and last it recomputes the points from
 * the loose cards.
 */
#include "GroupChecker.h"

#include <algorithm>
#include <set>

namespace quillo::rummy::test {
namespace {

// Rank indexes start at 0 for the ace. Indexes 1 to 8 are the cards 2 to 9, worth index + 1, so a
// seven (index 6) gives 7; the ace and indexes 9 to 12 give 10.
int Point(const CardData* card) {
    const int rank = card->RankIndex();
    return rank >= 1 && rank <= 8 ? rank + 1 : 10;
}

// A run of consecutive places p0 .. p0 + n - 1 (place 13 is the ace above the king). A card
// that shows its place's suit and rank stands for itself; in the first group a wild-rank card
// may too, elsewhere every joker counts as one.
std::string CheckSequence(const CardGroup& group, bool first) {
    const int n = static_cast<int>(group.cards.size());
    if (n < 3 || n > 5) return "sequence of " + std::to_string(n) + " cards";
    int jokers = 0;
    for (const CardData* card : group.cards) jokers += card->isJoker ? 1 : 0;
    for (int suit = 0; suit < 4; ++suit) {
        // For three cards p0 runs up to 11, which is queen, king, ace on places 11, 12 and 13.
        // King, ace, two would need place 14 and is never tried.
        for (int p0 = 0; p0 + n - 1 <= 13; ++p0) {
            int standIns = 0;
            bool fits = true;
            for (int k = 0; k < n && fits; ++k) {
                const CardData* card = group.cards[static_cast<std::size_t>(k)];
                // The remainder turns place 13 back into rank index 0, so the ace matches at
                // either end. The cards have to be listed in run order, as card k is compared with
                // place p0 + k.
                const bool shows = card->SuitIndex() == suit && card->RankIndex() == (p0 + k) % 13;
                if (card->isJoker && !(first && shows))
                    ++standIns;
                else
                    fits = shows;
            }
            if (!fits) continue;
            if (first) {
                if (standIns != 0) continue;
                return group.groupType == CardGroupType::PureSeq ? "" : "first group not pure";
            }
            if (standIns > 1) continue;
            const CardGroupType type = jokers == 0 ? CardGroupType::PureSeq : CardGroupType::Seq;
            return group.groupType == type ? "" : "sequence of the wrong type";
        }
    }
    return "not a sequence";
}

// A joker's printed suit and rank are ignored. For H8 S8 J there are two naturals, two suits and
// one rank, which passes as a Set; H8 H8 J has one suit for two naturals and is refused.
std::string CheckSet(const CardGroup& group) {
    const int n = static_cast<int>(group.cards.size());
    if (n < 3 || n > 4) return "set of " + std::to_string(n) + " cards";
    std::set<int> suits;
    std::set<int> ranks;
    int jokers = 0;
    for (const CardData* card : group.cards) {
        if (card->isJoker) {
            ++jokers;
            continue;
        }
        suits.insert(card->SuitIndex());
        ranks.insert(card->RankIndex());
    }
    const int naturals = n - jokers;
    // With three cards at least and one joker at most, two or more naturals remain to fix the
    // rank.
    if (jokers > 1 || ranks.size() != 1 || static_cast<int>(suits.size()) != naturals)
        return "not a set";
    const CardGroupType type = jokers == 0 ? CardGroupType::PureSet : CardGroupType::Set;
    return group.groupType == type ? "" : "set of the wrong type";
}

}  // namespace

std::string CheckGrouping(const std::vector<CardData*>& hand, const HandGroupInfo& info) {
    // Checked before the loop uses the count as an index into info.groups.
    if (info.groupCount < 0 || info.groupCount > 5) return "bad group count";
    std::vector<const CardData*> seen(info.looseCards.begin(), info.looseCards.end());
    for (int i = 0; i < info.groupCount; ++i) {
        const CardGroup& group = info.groups[static_cast<std::size_t>(i)];
        seen.insert(seen.end(), group.cards.begin(), group.cards.end());
        std::string error;
        if (i == 0 && group.groupType != CardGroupType::PureSeq) return "first life not pure";
        if (i == 1 && !IsSequenceType(group.groupType)) return "second life not a sequence";
        if (IsSequenceType(group.groupType))
            error = CheckSequence(group, i == 0);
        else if (IsSetType(group.groupType) && i >= 2)
            error = CheckSet(group);
        else
            error = "a set before both lives";
        if (!error.empty()) return "group " + std::to_string(i) + ": " + error;
    }
    std::vector<const CardData*> cards(hand.begin(), hand.end());
    // Sorting by address lets one comparison find a missing card, a card used twice and a card
    // that is not in the hand. The two copies of a card have different addresses, so they are told
    // apart.
    std::sort(seen.begin(), seen.end());
    std::sort(cards.begin(), cards.end());
    if (seen != cards) return "groups and loose cards are not the hand";

    int looseNaturals = 0;
    int points = 0;
    for (const CardData* card : info.looseCards) {
        if (card->isJoker) continue;
        ++looseNaturals;
        points += Point(card);
    }
    points = std::min(points, 80);
    // Loose jokers do not count towards the one card left over. With 14 cards and D9 alone outside
    // the groups the 9 points become 0; with 13 cards they stay 9.
    if (hand.size() == 14 && looseNaturals <= 1) points = 0;
    if (points != info.points)
        return "points " + std::to_string(info.points) + ", recomputed " + std::to_string(points);
    return "";
}

}  // namespace quillo::rummy::test
