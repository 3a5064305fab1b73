/*
 * Decides which of the human's cards form runs and sets on screen, how a run is ordered and what
 * the hand scores. SplitIntoGroups cuts an ordered hand in one pass, asking Classify about
 * candidates it could not decide and IsSeq for the longest run, while the CanAccept tests judge
 * one added card. LifeTypes must label the groups before HandScore, which reads those labels.
 * Nothing is kept between calls, and ranks are indexes from 0 for the ace.
 */
#include "game/rummy/HandGroupRules.h"

#include <algorithm>
#include <array>

namespace quillo {

using rummy::CardData;
using rummy::GroupLife;
using rummy::HandGroupType;

namespace {

// The rank of an ace placed above the king, so Q-K-A reads as 11, 12, 13.
constexpr int kAceHigh = 13;
constexpr int kJack = static_cast<int>(rummy::CardRank::Rank11);
constexpr int kKing = static_cast<int>(rummy::CardRank::Rank13);

int RunRank(const CardData& card, bool aceLow) {
    int rank = card.RankIndex();
    return rank == 0 && !aceLow ? kAceHigh : rank;
}

// Jokers are left out because a wild king may stand for another card and must not push the aces
// above the king.
bool IsCourt(const CardData& card) {
    return !card.isJoker && card.RankIndex() >= kJack && card.RankIndex() <= kKing;
}

// One test with the aces fixed at one end. The order of the cards does not matter, only their
// ranks. aceSeen tells IsSeq whether a second try with high aces could differ; a wild ace sets it
// too, since its printed place also moves.
bool IsSeqPass(HandGroupRules::Cards cards, int start, int count, bool aceLow, bool& aceSeen) {
    std::array<int, kAceHigh + 1> counts{};
    std::array<const CardData*, rummy::GameModel::TotalCards> jokers{};
    int jokerCount = 0;
    int lo = kAceHigh + 1;
    int hi = -1;
    int naturals = 0;
    rummy::CardSuit suit = rummy::CardSuit::Diamond;
    for (int i = start; i < start + count; ++i) {
        const CardData& card = *cards[i];
        if (aceLow && !card.IsPaperJoker() && card.RankIndex() == 0) aceSeen = true;
        if (card.isJoker) {
            jokers[jokerCount++] = &card;
            continue;
        }
        int rank = RunRank(card, aceLow);
        // A rank held twice never makes a run, whatever the spans below say.
        if (++counts[rank] > 1) return false;
        lo = std::min(lo, rank);
        hi = std::max(hi, rank);
        ++naturals;
        suit = card.suit;
    }
    // Jokers alone give neither a suit nor a rank to build on.
    if (naturals == 0) return false;

    // A wild card of the run's suit whose printed rank lies directly beyond either end, such as
    // the 7 after 5-6.
    auto fitsEnd = [&](const CardData* joker) {
        if (joker->IsPaperJoker() || joker->suit != suit) return false;
        int rank = RunRank(*joker, aceLow);
        return rank == hi + 1 || rank == lo - 1;
    };
    auto fitsGap = [&](const CardData* joker) {
        if (joker->IsPaperJoker() || joker->suit != suit) return false;
        int rank = RunRank(*joker, aceLow);
        return lo < rank && rank < hi && counts[rank] == 0;
    };
    auto any = [&](auto&& fits) {
        return std::any_of(jokers.begin(), jokers.begin() + jokerCount, fits);
    };

    // The natural ranks are distinct here, so span + 1 - naturals is the number of missing ranks.
    // 5-6 misses none and may take one joker freely. 5-7 (indexes 4 and 6, span 2) misses one and
    // needs a joker. 5-8 (span 3) misses two and needs two jokers, one of them the wild 6 or 7 of
    // the suit. Wider gaps are refused however many jokers there are.
    int span = hi - lo;
    if (span + 1 == naturals) return jokerCount <= 1 || any(fitsEnd);
    if (span == naturals) {
        if (jokerCount == 0) return false;
        if (jokerCount == 1) return true;
        return any(fitsEnd) || any(fitsGap);
    }
    if (span == naturals + 1) return jokerCount >= 2 && any(fitsGap);
    return false;
}

enum class Kind { Undecided, Seq, Set };

// The kind of a candidate the pass could not decide while it grew: a suit twice makes a run, a
// rank twice a set. Jokers count by their printed face, paper jokers not at all.
Kind Classify(HandGroupRules::Cards cards) {
    std::array<int, rummy::GameModel::WildCardSuitNum> suits{};
    std::array<int, rummy::GameModel::CardValueNum> ranks{};
    bool suitTwice = false;
    bool rankTwice = false;
    for (const CardData* card : cards) {
        if (card->IsPaperJoker()) continue;
        suitTwice |= ++suits[card->SuitIndex()] >= 2;
        rankTwice |= ++ranks[card->RankIndex()] >= 2;
    }
    // Only one natural card with two jokers gets here undecided. The 5 of hearts, a wild 6 of
    // hearts and a paper joker hold hearts twice, so they are tried as a run.
    if (suitTwice) return Kind::Seq;
    if (rankTwice) return Kind::Set;
    return Kind::Undecided;
}

}  // namespace

bool HandGroupRules::IsSeq(Cards cards, int start, int count, bool aceLow) {
    if (start < 0 || count <= 0 || start + count > static_cast<int>(cards.size())) return false;
    bool aceSeen = false;
    if (IsSeqPass(cards, start, count, aceLow, aceSeen)) return true;
    bool unused = false;
    // With low aces Q-K-A has ranks 11, 12 and 0 and fails; here it becomes 11, 12, 13 and passes.
    return aceLow && aceSeen && IsSeqPass(cards, start, count, false, unused);
}

bool HandGroupRules::CanAcceptInSet(Cards group, const CardData& card) {
    if (group.empty()) return true;
    if (card.isJoker) {
        return std::none_of(group.begin(), group.end(),
                            [](const CardData* c) { return c->isJoker; });
    }
    // The first card sets the rank even when it is a joker, by its printed face.
    if (card.rank != group.front()->rank) return false;
    return std::none_of(group.begin(), group.end(),
                        [&](const CardData* c) { return c->suit == card.suit; });
}

bool HandGroupRules::CanAcceptInSequence(Cards group, const CardData& card) {
    if (group.empty()) return true;
    auto firstNatural =
        std::find_if(group.begin(), group.end(), [](const CardData* c) { return !c->isJoker; });
    if (firstNatural == group.end()) return false;
    if (!card.isJoker) {
        if (card.suit != (*firstNatural)->suit) return false;
        if (std::any_of(group.begin(), group.end(),
                        [&](const CardData* c) { return c->rank == card.rank; })) {
            return false;
        }
    }
    // The card goes at the end because IsSeq ignores order. IsSeq does not compare the suits of
    // natural cards, so the suit test above has to come first.
    std::vector<const CardData*> joined(group.begin(), group.end());
    joined.push_back(&card);
    return IsSeq(joined, 0, static_cast<int>(joined.size()), true);
}

bool HandGroupRules::IsPureSeq(Cards group) {
    if (group.empty()) return false;
    rummy::CardSuit suit = group.front()->suit;
    if (std::any_of(group.begin(), group.end(),
                    [&](const CardData* c) { return c->suit != suit; })) {
        return false;
    }
    // One choice holds for all aces of the group: Q-K-A spans 11 to 13, three ranks for three
    // cards, and A-2-3 spans 0 to 2.
    bool aceHigh =
        std::any_of(group.begin(), group.end(), [](const CardData* c) { return IsCourt(*c); });
    int lo = kAceHigh + 1;
    int hi = -1;
    for (const CardData* card : group) {
        int rank = RunRank(*card, !aceHigh);
        lo = std::min(lo, rank);
        hi = std::max(hi, rank);
    }
    return static_cast<int>(group.size()) == hi - lo + 1;
}

std::vector<HandGroupRules::GroupCut> HandGroupRules::SplitIntoGroups(Cards cards) {
    std::vector<GroupCut> cuts;
    const int n = static_cast<int>(cards.size());
    int index = 0;
    while (index < n) {
        Kind kind = Kind::Undecided;
        int jokers = 0;
        const CardData* previous = nullptr;
        int end = index;
        for (; end < n; ++end) {
            const CardData& card = *cards[end];
            if (card.isJoker) {
                // A third joker ends any candidate, a second one ends a set. Two jokers taken
                // before the kind was known can still end up in a set, which the count of held
                // jokers below turns down.
                if (jokers == 2 || (jokers == 1 && kind == Kind::Set)) break;
                ++jokers;
                continue;
            }
            if (previous) {
                bool sameSuit = card.suit == previous->suit;
                bool sameRank = card.rank == previous->rank;
                // A duplicate of the previous card, or a card sharing nothing with it.
                if (sameSuit == sameRank) break;
                bool suitHeld = false;
                bool rankHeld = false;
                // The previous card alone is not enough. In 7 of hearts, 7 of spades, 7 of hearts
                // the last two differ in suit, but the suit is already held, so the set ends
                // before the third card.
                for (int i = index; i < end; ++i) {
                    if (cards[i]->isJoker) continue;
                    suitHeld |= cards[i]->suit == card.suit;
                    rankHeld |= cards[i]->rank == card.rank;
                }
                if (suitHeld) {
                    if (kind == Kind::Set) break;
                    kind = Kind::Seq;
                }
                if (rankHeld) {
                    if (kind == Kind::Seq) break;
                    kind = Kind::Set;
                }
            }
            previous = &card;
        }

        int length = end - index;
        if (kind == Kind::Undecided && length >= 3) {
            kind = Classify(cards.subspan(index, length));
            if (kind == Kind::Undecided) length = 1;
        }

        // The fallback takes one card, so the index moves on in every round and the cards after it
        // are tried afresh.
        GroupCut cut{HandGroupType::Single, index, 1};
        if (length >= 3 && kind == Kind::Set) {
            int held = static_cast<int>(
                std::count_if(cards.begin() + index, cards.begin() + index + length,
                              [](const CardData* c) { return c->isJoker; }));
            if (held < 2) cut = {HandGroupType::Set, index, length};
        } else if (length >= 3 && kind == Kind::Seq) {
            int best = 1;
            // A failed prefix does not end the search: 5-7-8 lacks the 6, yet 5-7-8-6 is a run.
            // Cards past the best prefix start the next candidate.
            for (int prefix = 3; prefix <= length; ++prefix) {
                if (IsSeq(cards, index, prefix, true)) best = prefix;
            }
            if (best > 1) cut = {HandGroupType::Seq, index, best};
        }
        cuts.push_back(cut);
        index += cut.count;
    }
    return cuts;
}

std::vector<int> HandGroupRules::ReOrderSequence(Cards cards) {
    const int n = static_cast<int>(cards.size());
    std::vector<int> order;
    order.reserve(n);
    bool aceHigh =
        std::any_of(cards.begin(), cards.end(), [](const CardData* c) { return IsCourt(*c); });
    std::vector<bool> placed(n, false);
    std::vector<int> jokers;
    int lo = kAceHigh + 1;
    for (int i = 0; i < n; ++i) {
        if (cards[i]->isJoker) {
            jokers.push_back(i);
        } else {
            lo = std::min(lo, RunRank(*cards[i], !aceHigh));
        }
    }
    if (lo > kAceHigh) {
        for (int i = 0; i < n; ++i) order.push_back(i);
        return order;
    }

    // Prefers the joker printed with the wanted rank, so a wild card stands in its own place, and
    // otherwise takes the first one left. The list must not be empty.
    auto takeJoker = [&](int printedRank) {
        auto match = std::find_if(jokers.begin(), jokers.end(),
                                  [&](int j) { return cards[j]->RankIndex() == printedRank; });
        if (match == jokers.end()) match = jokers.begin();
        int joker = *match;
        jokers.erase(match);
        placed[joker] = true;
        return joker;
    };

    // Walks up from the lowest natural rank and spends a joker on each rank without a natural
    // card. A king with two jokers puts one above it, at the ace's place, and the other is left
    // for the front.
    for (int rank = lo; rank <= kAceHigh; ++rank) {
        int natural = -1;
        for (int i = 0; i < n && natural < 0; ++i) {
            if (!placed[i] && !cards[i]->isJoker && RunRank(*cards[i], !aceHigh) == rank) {
                natural = i;
            }
        }
        if (natural >= 0) {
            placed[natural] = true;
            order.push_back(natural);
        } else if (!jokers.empty()) {
            order.push_back(takeJoker(rank));
        }
    }
    while (!jokers.empty()) order.insert(order.begin(), takeJoker(lo - 1));
    // A second natural card of one rank has no place in a run; it keeps its place at the end
    // rather than leaving the group.
    for (int i = 0; i < n; ++i) {
        if (!placed[i]) order.push_back(i);
    }
    return order;
}

int HandGroupRules::CardPoint(const CardData& card) {
    return card.isJoker ? 0 : rummy::CardPoint(card.rank);
}

std::vector<GroupLife> HandGroupRules::LifeTypes(std::span<const LifeInput> groups) {
    std::vector<GroupLife> lives;
    lives.reserve(groups.size());
    bool firstGiven = false;
    bool secondGiven = false;
    for (const LifeInput& group : groups) {
        GroupLife life = GroupLife::None;
        if (group.kind == HandGroupType::Set) {
            life = GroupLife::Set;
        } else if (group.kind == HandGroupType::Seq) {
            // A pure run can still become the first life after an impure one took the second:
            // impure, pure, pure gives SecondLife, FirstLife, Life.
            if (group.pure && !firstGiven) {
                life = GroupLife::FirstLife;
                firstGiven = true;
            } else if (!secondGiven) {
                life = GroupLife::SecondLife;
                secondGiven = true;
            } else {
                life = GroupLife::Life;
            }
        }
        lives.push_back(life);
    }
    return lives;
}

int HandGroupRules::HandScore(std::span<const ScoreInput> groups) {
    auto firstWith = [&](GroupLife life) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const ScoreInput& g) { return g.life == life; });
        return it == groups.end() ? -1 : static_cast<int>(it - groups.begin());
    };
    int first = firstWith(GroupLife::FirstLife);
    int second = firstWith(GroupLife::SecondLife);
    int points = 0;
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
        const ScoreInput& group = groups[i];
        if (group.kind == HandGroupType::Single) {
            points += group.points;
        } else if (first < 0 || (second < 0 && i != first)) {
            // Sets follow the same rule as runs. With a first life of 24 points, a set of 21 and
            // singles of 13, the hand shows 34; a second life would free the set and leave 13.
            points += group.points;
        }
    }
    return std::min(points, rummy::GameModel::Max_Points);
}

}  // namespace quillo
