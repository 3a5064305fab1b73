/*
 * Finds the split of a hand into sequences and sets that leaves the fewest points loose, then
 * weights the cards and lists helpful draws. FindBestGroups has Load fill the count tables and
 * masks, SearchGroupsAt fill current_ slot by slot, and BuildResult publish the winner kept in
 * best_. SearchGroupsAt and the methods that try runs and sets recurse over the same shared
 * tables, so whatever a candidate takes must be put back before the next one is tried. Groups
 * follow a fixed order of type and key. FindWantedCards stands apart: it only reads a finished
 * grouping.
 */
#include "game/rummy/rules/HandCardsModel.h"

#include <algorithm>
#include <bit>

namespace quillo::rummy {
namespace {

constexpr std::uint32_t kRankBits = (1u << 13) - 1;
constexpr int kHighAce = 13;

// Points of the naturals whose ranks are the set bits of a 13-bit mask.
constexpr std::array<std::uint8_t, 1u << 13> kMaskPoints = [] {
    std::array<std::uint8_t, 1u << 13> points{};
    for (std::uint32_t mask = 0; mask <= kRankBits; ++mask) {
        int sum = 0;
        for (int rank = 0; rank < 13; ++rank)
            if (mask & (1u << rank)) sum += CardPoint(rank);
        points[mask] = static_cast<std::uint8_t>(sum);
    }
    return points;
}();

// Run positions 0..13 of a suit: the ranks, and the ace again above the king.
constexpr std::uint32_t Positions(std::uint32_t ranks) {
    // The ace's bit 0 is copied to bit 13, so ace and king alone (bits 0 and 12) give positions 0,
    // 12 and 13. Q-K-A can then be tested as three neighbouring bits.
    return ranks | ((ranks & 1u) << kHighAce);
}

// Position 14 counts as absent, which lets callers probe start + 2 for a run that starts at the
// king.
constexpr bool Has(std::uint32_t positions, int position) {
    return position <= kHighAce && (positions & (1u << position)) != 0;
}

// Undoes the key arithmetic of BuildRun: with the base removed, key 31 is suit 2 (31 / 13) and
// start 5 (31 % 13). The base must match the slot's type.
int SuitOfKey(const auto& slot, int base) {
    return (slot.key - base) / 13;
}
int StartOfKey(const auto& slot, int base) {
    return (slot.key - base) % 13;
}

}  // namespace

HandCardsModel::HandCardsModel(GameModel& model) : model_(model) {}

const HandGroupInfo& HandCardsModel::FindBestGroups(std::span<CardData* const> cards) {
    Load(cards);
    SearchGroupsAt(0);
    BuildResult();
    return info_;
}

// Resets the whole search state, so nothing carries over from an earlier hand. Weights must go
// back to 0 here because AssignCardWeights adds to them and later reads 0 as "not yet weighted".
void HandCardsModel::Load(std::span<CardData* const> cards) {
    // handSize_ keeps the real size while cardCount_ is capped. The free discard depends on
    // handSize_ being exactly kMaxCards, so a longer hand does not get it.
    handSize_ = static_cast<int>(cards.size());
    cardCount_ = std::min(handSize_, kMaxCards);
    for (auto& suit : naturalCounts_) suit.fill(0);
    for (auto& suit : naturalTotals_) suit.fill(0);
    masks1_.fill(0);
    masks2_.fill(0);
    jokerFaces_.fill(0);
    freeNaturals_ = 0;
    freePoints_ = 0;
    jokerCount_ = 0;
    bestPoints_ = kStartPoints;
    bestCount_ = 0;
    for (Slot& slot : current_) slot = Slot{};
    for (Slot& slot : best_) slot = Slot{};

    extra_.clear();
    for (CardData* card : cards) {
        card->weight = 0;
        card->searchUsed = false;
    }
    for (std::size_t i = static_cast<std::size_t>(cardCount_); i < cards.size(); ++i)
        extra_.push_back(cards[i]);
    for (int i = 0; i < cardCount_; ++i) {
        CardData* card = cards[static_cast<std::size_t>(i)];
        cards_[static_cast<std::size_t>(i)] = card;
        const int suit = card->SuitIndex();
        const int rank = card->RankIndex();
        if (card->isJoker) {
            // Only a joker with a real suit has a printed face to stand for; one with suit 4 or
            // above can only be a substitute.
            if (suit < 4) jokerFaces_[suit] |= 1u << rank;
            // jokers_ stores hand indices, while the take and put-back methods work with positions
            // in jokers_. The two kinds of index must not be mixed.
            jokers_[static_cast<std::size_t>(jokerCount_++)] = static_cast<std::uint8_t>(i);
            continue;
        }
        // A natural outside the 4 by 13 table is left out of the counts and the points, and ends
        // up among the loose cards.
        if (suit >= 4 || rank >= 13) continue;
        auto& total = naturalTotals_[suit][rank];
        if (total == kMaxCopies) continue;
        naturalCards_[suit][rank][total++] = static_cast<std::uint8_t>(i);
        ++naturalCounts_[suit][rank];
        // Must run before masks1_ is updated: the old bit tells whether this is a second copy. In
        // the other order a first copy would set both masks.
        masks2_[suit] |= masks1_[suit] & (1u << rank);
        masks1_[suit] |= 1u << rank;
        ++freeNaturals_;
        freePoints_ += CardPoint(rank);
    }
    // The order decides which joker TakeAnyJoker spends first. Jokers without a real suit sort
    // last, so those with a printed face are used up before them.
    std::stable_sort(jokers_.begin(), jokers_.begin() + jokerCount_,
                     [this](std::uint8_t a, std::uint8_t b) {
                         const CardData& x = *cards_[a];
                         const CardData& y = *cards_[b];
                         if (x.suit != y.suit) return x.suit < y.suit;
                         return x.rank < y.rank;
                     });
    jokerUsed_.fill(false);
    freeJokers_ = jokerCount_;
}

int HandCardsModel::TakeNatural(int suit, int rank) {
    auto& count = naturalCounts_[suit][rank];
    // Free copies sit at the end of the list. With 2 copies in total, the first take reads index 2
    // - 2 = 0 and the second reads 2 - 1 = 1.
    const int index = naturalCards_[suit][rank][naturalTotals_[suit][rank] - count];
    --count;
    if (count == 0) masks1_[suit] &= ~(1u << rank);
    // Taking one of three copies leaves both masks set, because each only says "at least one" or
    // "at least two".
    if (count < 2) masks2_[suit] &= ~(1u << rank);
    --freeNaturals_;
    freePoints_ -= CardPoint(rank);
    return index;
}

// Exact reverse of TakeNatural. It names no card, since raising the count frees the copy taken
// last; put-backs of one suit and rank must therefore nest with their takes.
void HandCardsModel::PutBackNatural(int suit, int rank) {
    auto& count = naturalCounts_[suit][rank];
    ++count;
    masks1_[suit] |= 1u << rank;
    if (count >= 2) masks2_[suit] |= 1u << rank;
    ++freeNaturals_;
    freePoints_ += CardPoint(rank);
}

// Returns a position in jokers_, not a hand index, or -1 when all jokers are in use.
int HandCardsModel::TakeAnyJoker() {
    for (int j = 0; j < jokerCount_; ++j) {
        if (!jokerUsed_[j]) {
            jokerUsed_[j] = true;
            --freeJokers_;
            return j;
        }
    }
    return -1;
}

// Finds a free joker printed with exactly this suit and rank. The jokerFaces_ bit is set in Load
// and stays set while the joker is in use, so it only rules out hopeless scans and jokerUsed_
// still has to be checked.
int HandCardsModel::TakeWildAsItself(int suit, int rank) {
    if (!(jokerFaces_[suit] & (1u << rank))) return -1;
    for (int j = 0; j < jokerCount_; ++j) {
        const CardData& card = *cards_[jokers_[j]];
        if (!jokerUsed_[j] && card.SuitIndex() == suit && card.RankIndex() == rank) {
            jokerUsed_[j] = true;
            --freeJokers_;
            return j;
        }
    }
    return -1;
}

void HandCardsModel::PutBackJoker(int jokerIndex) {
    jokerUsed_[jokerIndex] = false;
    ++freeJokers_;
}

// Copies the slots because the walk goes on changing current_ after a best grouping is found.
void HandCardsModel::KeepAsBest(int slot) {
    for (int i = 0; i < slot; ++i) best_[i] = current_[i];
    bestCount_ = slot;
}

void HandCardsModel::SearchGroupsAt(int slot) {
    // No natural is left loose, so nothing can score better. This replaces even an earlier 0-point
    // grouping that still kept a discard, which is why it comes before the score comparison and
    // the pruning test.
    if (freeNaturals_ == 0) {
        bestPoints_ = 0;
        KeepAsBest(slot);
        return;
    }
    // CannotImprove reads the group in slot - 1, so it cannot be asked before the first group is
    // placed.
    if (slot > 0 && CannotImprove(slot)) return;
    if (slot < kSlots) {
        // Sequences are tried only while the last group is a sequence; once a set is placed, only
        // sets may follow.
        if (slot == 0 || IsSequenceType(current_[slot - 1].type)) TrySequences(slot);
        // Sets start at the third slot, so each grouping that contains a set has at least two
        // sequences in front of it.
        if (slot > 1) TrySets(slot);
    }
    // A 14-card hand may keep one natural card over: it is the discard.
    const int score = freeNaturals_ <= 1 && handSize_ == kMaxCards ? 0 : freePoints_;
    // The strict comparison keeps the earlier grouping on a tie, and CannotImprove relies on that
    // when it drops branches that could at best equal the score.
    if (score < bestPoints_) {
        bestPoints_ = score;
        KeepAsBest(slot);
    }
}

void HandCardsModel::TrySequences(int slot) {
    // After a sequence with a joker only such sequences with a key not lower may follow.
    int lowestStartKey = 0;
    if (slot > 0 && current_[slot - 1].type == CardGroupType::Seq)
        lowestStartKey = current_[slot - 1].key - static_cast<int>(GroupOrderBase::Seq);
    for (int suit = 0; suit < 4; ++suit) {
        for (int start = 0; start < 13; ++start) {
            // After a pure sequence the limit stays 0, because a sequence with a joker may start
            // at any key there. Pure runs with too low a key are still built, but RecurseIfOrdered
            // stops them.
            if (suit * 13 + start >= lowestStartKey) {
                const std::uint32_t naturals = Positions(masks1_[suit]);
                bool forms;
                if (slot == 0) {
                    // The first group takes no substitutes, but a joker may fill the place of its
                    // own printed card. With a natural 4 and 6 and a joker printed as the 5 of
                    // that suit, the run forms.
                    const std::uint32_t own = naturals | Positions(jokerFaces_[suit]);
                    forms = Has(own, start) && Has(own, start + 1) && Has(own, start + 2);
                } else {
                    // Later runs need a natural at the start and may miss one of the next two
                    // cards if a joker is free: 5-6-joker and 5-joker-7 both pass.
                    const bool joker = freeJokers_ > 0;
                    const bool second = Has(naturals, start + 1);
                    const bool third = Has(naturals, start + 2);
                    forms =
                        Has(naturals, start) && ((second && (third || joker)) || (joker && third));
                }
                if (forms) BuildRun(slot, suit, start);
            }
            // A 0-point result ends the scan here and in the callers above, which is what keeps
            // good hands fast.
            if (bestPoints_ == 0) return;
        }
    }
}

// Grows one run from a fixed start and recurses at each legal length, so 4-5-6-7 is tried both as
// 4-5-6 and with the 7. The cards stay taken during the recursion, so deeper levels see only what
// is left.
void HandCardsModel::BuildRun(int slot, int suit, int start) {
    Slot& group = current_[slot];
    group.size = 0;
    group.naturalWild = -1;
    int jokerPlaced = -1;
    std::array<std::uint8_t, 5> naturalRanks{};
    int naturalsTaken = 0;
    int wildTaken = -1;

    const auto append = [&group](int cardIndex) {
        group.cards[group.size++] = static_cast<std::uint8_t>(cardIndex);
    };
    for (int k = 0; k < GameModel::MaxSequenceNum; ++k) {
        const int position = start + k;
        if (position >= 15) break;
        // A run holds at most one substitute, and never as its first pick, so the key always names
        // a natural card's position.
        const bool jokerAllowed = slot > 0 && freeJokers_ > 0 && group.size > 0 && jokerPlaced < 0;
        if (position == 14) {
            // Nothing natural follows the high ace; a joker then stands below the start.
            if (!jokerAllowed) break;
            jokerPlaced = TakeAnyJoker();
            // Q-K-A plus a joker becomes joker-Q-K-A: the cards shift one place up and the joker
            // is written in front as the jack. The key keeps the queen as start.
            std::copy_backward(group.cards.begin(), group.cards.begin() + group.size,
                               group.cards.begin() + group.size + 1);
            group.cards[0] = jokers_[jokerPlaced];
            ++group.size;
        } else {
            // Position 13 wraps to rank 0, the ace above the king.
            const int rank = position % 13;
            if (naturalCounts_[suit][rank] > 0) {
                append(TakeNatural(suit, rank));
                naturalRanks[naturalsTaken++] = static_cast<std::uint8_t>(rank);
            } else if (slot == 0) {
                const int wild = TakeWildAsItself(suit, rank);
                if (wild < 0) break;
                // wildTaken is the position in jokers_ needed for the put-back, while naturalWild
                // is the hand index that BuildResult needs.
                wildTaken = wild;
                append(jokers_[wild]);
                group.naturalWild = jokers_[wild];
            } else if (jokerAllowed) {
                jokerPlaced = TakeAnyJoker();
                append(jokers_[jokerPlaced]);
            } else {
                break;
            }
        }
        if (group.size >= GameModel::MinSequenceNum) {
            // Recomputed for each length, because a run can start pure and turn into a joker
            // sequence: 5-6-7 is pure, but 5-6-7-joker is not and must pass the order test under
            // its new type.
            const bool pure = jokerPlaced < 0;
            group.type = pure ? CardGroupType::PureSeq : CardGroupType::Seq;
            group.life = slot == 0   ? GroupLife::FirstLife
                         : slot == 1 ? GroupLife::SecondLife
                                     : GroupLife::Life;
            // Suit 2 with start 5 gives 2 * 13 + 5 = 31 above the base of its type. TrySequences
            // and CannotImprove take the key apart again with the same numbers.
            group.key = static_cast<int>(pure ? GroupOrderBase::PureSeq : GroupOrderBase::Seq) +
                        suit * 13 + start;
            group.jokers = pure ? 0 : 1;
            RecurseIfOrdered(slot);
        }
    }
    while (naturalsTaken > 0) PutBackNatural(suit, naturalRanks[--naturalsTaken]);
    // Undo must reach every resource the run took, or the next start would search a hand with
    // cards missing.
    if (jokerPlaced >= 0) PutBackJoker(jokerPlaced);
    if (wildTaken >= 0) PutBackJoker(wildTaken);
    group = Slot{};
}

// Takes one card of the rank from each suit that still has it. A rank held in four suits is tried
// as a set of four only, not as its smaller subsets.
void HandCardsModel::TrySets(int slot) {
    const Slot& previous = current_[slot - 1];
    Slot& group = current_[slot];
    for (int rank = 0; rank < 13; ++rank) {
        int suits = 0;
        for (int suit = 0; suit < 4; ++suit) suits += naturalCounts_[suit][rank] > 0 ? 1 : 0;
        // A joker only completes a rank held in too few suits; three natural suits form a pure set
        // and leave the joker free.
        const bool withJoker = suits > 0 && suits < 3 && freeJokers_ > 0;
        if (suits + (withJoker ? 1 : 0) >= GameModel::MinSetNum) {
            const CardGroupType type = withJoker ? CardGroupType::Set : CardGroupType::PureSet;
            const int key = static_cast<int>(GroupOrderBase::Set) + rank;
            // An equal key is allowed, so two decks can give two sets of the same rank. Lower keys
            // of the same type are refused, as they would only repeat a grouping in another order.
            if (type > previous.type || (type == previous.type && key >= previous.key)) {
                group.size = 0;
                std::array<std::uint8_t, 4> taken{};
                int takenCount = 0;
                for (int suit = 0; suit < 4; ++suit) {
                    if (naturalCounts_[suit][rank] == 0) continue;
                    group.cards[group.size++] = static_cast<std::uint8_t>(TakeNatural(suit, rank));
                    taken[takenCount++] = static_cast<std::uint8_t>(suit);
                }
                const int joker = withJoker ? TakeAnyJoker() : -1;
                if (joker >= 0) group.cards[group.size++] = jokers_[joker];
                group.type = type;
                group.life = GroupLife::Set;
                group.key = key;
                group.jokers = withJoker ? 1 : 0;
                group.naturalWild = -1;
                SearchGroupsAt(slot + 1);
                while (takenCount > 0) PutBackNatural(taken[--takenCount], rank);
                if (joker >= 0) PutBackJoker(joker);
                group = Slot{};
            }
        }
        if (bestPoints_ == 0) return;
    }
}

// Depends on the enum order of CardGroupType: a group may follow one of an equal or lower type,
// and within one type the key may not fall. Equal keys pass, so two identical runs can stand side
// by side.
void HandCardsModel::RecurseIfOrdered(int slot) {
    if (slot > 0) {
        const Slot& previous = current_[slot - 1];
        const Slot& group = current_[slot];
        if (group.type < previous.type) return;
        if (group.type == previous.type && group.key < previous.key) return;
    }
    SearchGroupsAt(slot + 1);
}

bool HandCardsModel::CannotImprove(int slot) const {
    // Naturals that no group still open to this branch can hold stay free in every grouping
    // below it; their points bound the branch's score from below.
    const Slot& last = current_[slot - 1];
    const bool joker = freeJokers_ > 0;
    // One bit per rank that some sequence still allowed could hold. Marking too many ranks merely
    // prunes less; missing one could discard the best grouping.
    std::array<std::uint32_t, 4> cover{};

    if (IsSequenceType(last.type)) {
        const bool lastPure = last.type == CardGroupType::PureSeq;
        const int base = static_cast<int>(lastPure ? GroupOrderBase::PureSeq : GroupOrderBase::Seq);
        const int lastSuit = SuitOfKey(last, base);
        const int lastStart = StartOfKey(last, base);
        for (int suit = 0; suit < 4; ++suit) {
            // Suits below the last run's suit are closed, suits above are open, and the same suit
            // is open from the last start on. With start 3, (1 << 3) - 1 = 7 clears ranks 0 to 2.
            const std::uint32_t fromKey = suit < lastSuit   ? 0u
                                          : suit > lastSuit ? kRankBits
                                                            : kRankBits & ~((1u << lastStart) - 1);
            // No pure run may follow a sequence with a joker, so its starts vanish in that case.
            const std::uint32_t pureStarts = lastPure ? fromKey : 0u;
            // After a pure run, joker runs begin a new key order and may start anywhere; after a
            // joker run they must keep to its key.
            const std::uint32_t jokerStarts = joker ? (lastPure ? kRankBits : fromKey) : 0u;
            const std::uint32_t p = Positions(masks1_[suit]);
            const std::uint32_t p1 = p >> 1;
            const std::uint32_t p2 = p >> 2;
            // Bit s is set if positions s, s + 1 and s + 2 are all held, or any two of them when a
            // joker is free. Longer runs need no extra test, as they are made of overlapping
            // windows of three.
            const std::uint32_t starts =
                (p & p1 & p2 & pureStarts) | (((p & p1) | (p & p2) | (p1 & p2)) & jokerStarts);
            const std::uint32_t covered = (starts | (starts << 1) | (starts << 2)) & p;
            // An ace used above the king sits at bit 13 and is folded back to bit 0, its rank.
            cover[suit] = (covered & kRankBits) | ((covered >> kHighAce) & 1u);
        }
    }

    const std::uint32_t a = masks1_[0], b = masks1_[1], c = masks1_[2], d = masks1_[3];
    // Ranks free in at least two suits, which a joker can complete to a set; three holds those
    // that need no joker.
    const std::uint32_t two = (a & b) | (a & c) | (a & d) | (b & c) | (b & d) | (c & d);
    const std::uint32_t three = (a & b & c) | (a & b & d) | (a & c & d) | (b & c & d);
    std::uint32_t setRanks;
    if (IsSequenceType(last.type)) {
        setRanks = three | (joker ? two : 0u);
    } else {
        // Once a set is placed, sets of its type must not fall below its rank. After a pure set,
        // joker sets may still take any rank; after a joker set, pure sets are closed.
        const int lastRank = last.key - static_cast<int>(GroupOrderBase::Set);
        const std::uint32_t fromRank = kRankBits & ~((1u << lastRank) - 1);
        if (last.type == CardGroupType::PureSet)
            setRanks = (three & fromRank) | (joker ? two : 0u);
        else
            setRanks = joker ? (two & fromRank) : 0u;
    }

    int stuck = 0;
    int stuckPoints = 0;
    for (int suit = 0; suit < 4; ++suit) {
        const std::uint32_t covered = cover[suit] | (masks1_[suit] & setRanks);
        const std::uint32_t once = masks1_[suit] & ~covered;
        const std::uint32_t twice = masks2_[suit] & ~covered;
        // A rank with two uncovered copies counts twice. Third and fourth copies are not counted,
        // which keeps the bound low and therefore valid.
        stuck += std::popcount(once) + std::popcount(twice);
        stuckPoints += kMaskPoints[once] + kMaskPoints[twice];
    }
    // With a 0-point grouping in hand only a complete grouping replaces it.
    if (bestPoints_ == 0) return stuck > 0;
    // In a 14-card hand whose only stuck card is a king, that king can be the discard, so the
    // bound is 0 rather than the king's points.
    const int lowest = handSize_ == kMaxCards && stuck <= 1 ? 0 : stuckPoints;
    return lowest >= bestPoints_;
}

// Turns hand indices back into card pointers. Groups past bestCount_ are cleared too, because
// info_ is reused between calls.
void HandCardsModel::BuildResult() {
    info_.groupCount = bestCount_;
    info_.points = std::clamp(bestPoints_, 0, GameModel::Max_Points);
    std::array<bool, kMaxCards> grouped{};
    for (int i = 0; i < kSlots; ++i) {
        CardGroup& group = info_.groups[static_cast<std::size_t>(i)];
        group.Clear();
        if (i >= bestCount_) continue;
        const Slot& slot = best_[i];
        for (int k = 0; k < slot.size; ++k) {
            group.cards.push_back(cards_[slot.cards[k]]);
            grouped[slot.cards[k]] = true;
        }
        group.naturalWildCard = slot.naturalWild >= 0 ? cards_[slot.naturalWild] : nullptr;
        group.groupType = slot.type;
        group.groupLife = slot.life;
        group.weight = slot.key;
        group.jokersUsed = slot.jokers;
    }
    info_.looseCards.clear();
    // Unused jokers and naturals outside the tables land here as well, although they add nothing
    // to the points.
    for (int i = 0; i < cardCount_; ++i)
        if (!grouped[i]) info_.looseCards.push_back(cards_[i]);
    // Needs the groups and the loose list filled, and must come before the sort that reads the
    // weights.
    AssignCardWeights();
    std::stable_sort(info_.looseCards.begin(), info_.looseCards.end(),
                     [](const CardData* x, const CardData* y) { return x->weight > y->weight; });
    // Added after the sort, so the surplus cards stay at the very end whatever their weight.
    for (int i = cardCount_; i < handSize_; ++i) info_.looseCards.push_back(extra_[i - cardCount_]);
}

void HandCardsModel::AssignCardWeights() {
    for (int i = 0; i < bestCount_; ++i) {
        const CardGroup& group = info_.groups[static_cast<std::size_t>(i)];
        const int base = static_cast<int>(IsSequenceType(group.groupType) ? CardWeightBase::Seq
                                                                          : CardWeightBase::Set);
        // Subtracting the points makes cheaper cards weigh more within a group type.
        for (CardData* card : group.cards) card->weight = base - CardPoint(card->rank);
    }

    std::array<std::array<int, 13>, 4> counts{};
    std::array<std::array<CardData*, 13>, 4> first{};
    for (CardData* card : info_.looseCards) {
        if (card->isJoker) {
            card->weight = static_cast<int>(CardWeightBase::Joker);
            continue;
        }
        const int suit = card->SuitIndex();
        const int rank = card->RankIndex();
        if (suit >= 4 || rank >= 13) continue;
        // Only the first loose copy is remembered; further copies get no relative bonus and fall
        // through to the single weight below.
        if (counts[suit][rank]++ == 0) first[suit][rank] = card;
    }

    // Sequence relatives: runs of ranks held once, passing over one rank that is not.
    for (int suit = 0; suit < 4; ++suit) {
        int runFirst = -1;
        int runLast = -1;
        int passed = 0;
        // A run of one card earns nothing. The passed rank inside a run may be held twice, in
        // which case its first copy gets the bonus too.
        const auto close = [&] {
            if (runLast > runFirst)
                for (int rank = runFirst; rank <= runLast; ++rank)
                    if (CardData* card = first[suit][rank])
                        card->weight += static_cast<int>(CardWeightBase::SeqRelative) - rank;
            runFirst = -1;
        };
        for (int rank = 0; rank < 13; ++rank) {
            const bool once = counts[suit][rank] == 1;
            if (runFirst < 0) {
                if (once) {
                    runFirst = runLast = rank;
                    passed = 0;
                }
            } else if (once) {
                // Ranks 2, 3 and 5 held once form one run over the gap at 4. With ranks 0, 2 and
                // 4, the second gap at 3 closes the run 0-2, and 4 starts a new one.
                runLast = rank;
            } else if (++passed == 2) {
                close();
            }
        }
        // Closes a run that is still open at the king.
        if (runFirst >= 0) close();
    }

    // Set relatives: a rank held once in at least two suits.
    for (int rank = 0; rank < 13; ++rank) {
        int once = 0;
        for (int suit = 0; suit < 4; ++suit) once += counts[suit][rank] == 1 ? 1 : 0;
        // A suit holding two copies does not count towards the two, but its first copy still gets
        // the bonus. The bonus adds to a sequence bonus the card may already have.
        if (once < 2) continue;
        for (int suit = 0; suit < 4; ++suit)
            if (CardData* card = first[suit][rank])
                card->weight += static_cast<int>(CardWeightBase::SetRelative) - rank;
    }

    // A weight still at 0 means no relative was found, so this has to run after both bonus passes.
    for (CardData* card : info_.looseCards)
        if (!card->isJoker && card->weight == 0)
            card->weight = static_cast<int>(CardWeightBase::Single) - CardPoint(card->rank);
}

void HandCardsModel::FindWantedCards(const HandGroupInfo& groupInfo,
                                     std::vector<CardData*>& wanted) const {
    wanted.clear();
    const auto want = [&](int suit, int rank) { wanted.push_back(model_.Card(suit * 13 + rank)); };
    // With two or more loose cards, the wishes come from those cards; with one or none, they come
    // from extending the finished groups.
    if (groupInfo.looseCards.size() > 1) {
        std::array<std::array<int, 13>, 4> counts{};
        for (const CardData* card : groupInfo.looseCards)
            if (!card->isJoker && card->SuitIndex() < 4 && card->RankIndex() < 13)
                ++counts[card->SuitIndex()][card->RankIndex()];
        // The run passes below use up counts, so the set step needs this untouched copy.
        const auto held = counts;

        // Runs: each pass takes up one copy per rank, pairing neighbours.
        for (int suit = 0; suit < 4; ++suit) {
            auto& row = counts[suit];
            // Two passes let second copies ask for neighbours of their own, which is one way a
            // card comes to be listed twice.
            for (int pass = 0; pass < 2; ++pass) {
                int rank = 0;
                while (rank < 13) {
                    if (row[rank] == 0) {
                        ++rank;
                        continue;
                    }
                    --row[rank];
                    if (rank > 0) want(suit, rank - 1);
                    // The king is tested first, so row[13] is never read. A lone rank 8 asks for 7
                    // and 9 and then moves on to rank 10.
                    if (rank == 12 || row[rank + 1] == 0) {
                        if (rank < 12) want(suit, rank + 1);
                        rank += 2;
                    } else if (rank <= 10) {
                        // Ranks 4 and 5 are used as a pair: 4 has already asked for 3, the pair
                        // asks for 6, and the scan goes on at 6.
                        --row[rank + 1];
                        want(suit, rank + 2);
                        rank += 2;
                    } else {
                        ++rank;
                    }
                }
            }
        }

        // Sets: a rank held in two suits or more wants the suits that lack it.
        for (int rank = 0; rank < 13; ++rank) {
            int suits = 0;
            for (int suit = 0; suit < 4; ++suit) suits += held[suit][rank] > 0 ? 1 : 0;
            if (suits < 2) continue;
            for (int suit = 0; suit < 4; ++suit)
                if (held[suit][rank] == 0) want(suit, rank);
        }
        return;
    }

    // The grouping comes from the caller, so its count is limited to the groups that exist.
    const int count =
        std::clamp(groupInfo.groupCount, 0, static_cast<int>(groupInfo.groups.size()));
    for (int i = 0; i < count; ++i) {
        const CardGroup& group = groupInfo.groups[static_cast<std::size_t>(i)];
        if (!IsSequenceType(group.groupType) || group.cards.empty()) continue;
        // The suit must come from a card that is not a joker, since a substitute's printed suit
        // says nothing about the run.
        const auto natural = std::find_if(group.cards.begin(), group.cards.end(),
                                          [](const CardData* card) { return !card->isJoker; });
        if (natural == group.cards.end()) continue;
        const int suit = (*natural)->SuitIndex();
        const CardData* low = group.cards.front();
        const CardData* high = group.cards.back();
        // A joker at either end hides the real end of the run, so that side asks for nothing.
        if (!low->isJoker && low->rank != CardRank::Rank1) want(suit, low->RankIndex() - 1);
        // A high ace at the end wants the two.
        if (!high->isJoker && high->rank != CardRank::Rank13)
            want(suit, (high->RankIndex() + 1) % 13);
    }
    for (int i = 0; i < count; ++i) {
        const CardGroup& group = groupInfo.groups[static_cast<std::size_t>(i)];
        // Only a joker-free set of three has exactly one suit to add; one of four is full.
        if (group.groupType != CardGroupType::PureSet || group.cards.size() != 3) continue;
        std::array<bool, 4> present{};
        for (const CardData* card : group.cards)
            if (card->SuitIndex() < 4) present[card->SuitIndex()] = true;
        for (int suit = 0; suit < 4; ++suit) {
            if (!present[suit]) {
                want(suit, group.cards.front()->RankIndex());
                break;
            }
        }
    }
}

}  // namespace quillo::rummy
