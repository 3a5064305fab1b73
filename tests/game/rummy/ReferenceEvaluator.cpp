/*
 * Finds the best grouping of a hand by depth-first search over up to five group slots. Each slot
 * is filled with a sequence or a set, the search recurses into the next slot, and the cards are
 * put back afterwards, with used_ recording which cards are taken. A state is scored by the points
 * of its free natural cards, and the lowest score is kept with its groups. Slot 0 takes only a
 * sequence without substitutes and slot 1 only a sequence; sets start at slot 2.
 */
#include "ReferenceEvaluator.h"

#include <algorithm>

namespace quillo::rummy::test {
namespace {

// Rank indexes 1 to 8 count 2 to 9 points, so index 4 gives 5; index 0 and indexes 9 and up count
// 10.
int Point(const CardData* card) {
    const int rank = card->RankIndex();
    return rank >= 1 && rank <= 8 ? rank + 1 : 10;
}

class Search {
public:
    explicit Search(const std::vector<CardData*>& hand)
        : hand_(hand), used_(hand.size(), false), current_(5), best_(5) {}

    ReferenceResult Run() {
        SearchGroupsAt(0);
        ReferenceResult result;
        // Caps the score: ten loose ten-point cards add up to 100 and are reported as 80.
        result.points = std::clamp(bestPoints_, 0, 80);
        // Slots from bestCount_ on may hold groups of an earlier, longer best and must not be
        // copied.
        result.groups.assign(best_.begin(), best_.begin() + bestCount_);
        for (CardData* card : hand_) {
            bool grouped = false;
            // Compares pointers, so two cards of equal suit and rank are told apart.
            for (const ReferenceGroup& group : result.groups)
                grouped |=
                    std::find(group.cards.begin(), group.cards.end(), card) != group.cards.end();
            if (!grouped) result.looseCards.push_back(card);
        }
        return result;
    }

private:
    int FreeNaturals() const {
        int count = 0;
        for (std::size_t i = 0; i < hand_.size(); ++i) count += !used_[i] && !hand_[i]->isJoker;
        return count;
    }
    int FreePoints() const {
        int sum = 0;
        for (std::size_t i = 0; i < hand_.size(); ++i)
            if (!used_[i] && !hand_[i]->isJoker) sum += Point(hand_[i]);
        return sum;
    }
    bool JokerFree() const {
        for (std::size_t i = 0; i < hand_.size(); ++i)
            if (!used_[i] && hand_[i]->isJoker) return true;
        return false;
    }
    CardData* Take(std::size_t i) {
        used_[i] = true;
        return hand_[i];
    }
    void PutBack(CardData* card) {
        for (std::size_t i = 0; i < hand_.size(); ++i)
            if (hand_[i] == card) used_[i] = false;
    }
    CardData* TakeNaturalCard(int suit, int rank) {
        for (std::size_t i = 0; i < hand_.size(); ++i)
            if (!used_[i] && !hand_[i]->isJoker && hand_[i]->SuitIndex() == suit &&
                hand_[i]->RankIndex() == rank)
                return Take(i);
        return nullptr;
    }
    CardData* TakeWildAsItself(int suit, int rank) {
        for (std::size_t i = 0; i < hand_.size(); ++i)
            if (!used_[i] && hand_[i]->isJoker && hand_[i]->SuitIndex() == suit &&
                hand_[i]->RankIndex() == rank)
                return Take(i);
        return nullptr;
    }
    // Picks by suit and rank, not by hand order, so the choice doesn't depend on how the hand is
    // sorted. Callers check JokerFree first, because a null result would go straight into a group.
    CardData* TakeAnyJoker() {
        for (int suit = 0; suit < 5; ++suit)
            for (int rank = 0; rank < 13; ++rank)
                for (std::size_t i = 0; i < hand_.size(); ++i)
                    if (!used_[i] && hand_[i]->isJoker && hand_[i]->SuitIndex() == suit &&
                        hand_[i]->RankIndex() == rank)
                        return Take(i);
        return nullptr;
    }

    void KeepBest(int slot) {
        for (int i = 0; i < slot; ++i) best_[i] = current_[i];
        bestCount_ = slot;
    }

    void SearchGroupsAt(int slot) {
        const int naturals = FreeNaturals();
        // With no free natural card the score is 0 at once. These groups replace the earlier best
        // even if that one also scored 0.
        if (naturals == 0) {
            bestPoints_ = 0;
            KeepBest(slot);
        }
        if (slot < 5) {
            if (slot == 0 || static_cast<int>(current_[slot - 1].type) <= 299) TrySequences(slot);
            if (slot > 1) TrySets(slot);
        }
        int score = FreePoints();
        // A 14-card hand still has one card to discard, so a single free natural costs nothing:
        // one loose ten-point card scores 0, not 10.
        if (naturals <= 1 && hand_.size() == 14) score = 0;
        // Strictly lower, so on a tie the grouping found first stays.
        if (score < bestPoints_) {
            bestPoints_ = score;
            KeepBest(slot);
        }
    }

    void TrySequences(int slot) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int start = 0; start < 13; ++start) {
                ReferenceGroup& group = current_[slot];
                group = ReferenceGroup{};
                int placed = 0;
                // A group has at most five cards; a run of seven has to be split, for example into
                // 3 and 4.
                for (int k = 0; k < 5; ++k) {
                    const int position = start + k;
                    // Position 13 wraps to rank 0, so that rank can also end a run. Position 14
                    // has no card of its own and only lets a joker go in front: start 12 with
                    // ranks 12 and 0 becomes joker, 12, 0.
                    if (position >= 15) break;
                    // At most one substitute per sequence, never as the first card placed and
                    // never in slot 0.
                    const bool jokerRule =
                        slot > 0 && JokerFree() && !group.cards.empty() && placed == 0;
                    if (position == 14) {
                        if (!jokerRule) break;
                        group.cards.insert(group.cards.begin(), TakeAnyJoker());
                        ++placed;
                    } else if (CardData* card = TakeNaturalCard(suit, position % 13)) {
                        group.cards.push_back(card);
                    } else if (slot == 0) {
                        // A wild card at its own suit and rank is no substitute: placed stays 0
                        // and the group still counts as PureSeq.
                        CardData* wild = TakeWildAsItself(suit, position % 13);
                        if (!wild) break;
                        group.cards.push_back(wild);
                        group.naturalWild = wild;
                    } else if (jokerRule) {
                        group.cards.push_back(TakeAnyJoker());
                        ++placed;
                    } else {
                        break;
                    }
                    // Recurses at lengths 3, 4 and 5 in turn, so a shorter run is tried before the
                    // next card is taken from the free ones.
                    if (group.cards.size() >= 3) {
                        group.type = placed ? CardGroupType::Seq : CardGroupType::PureSeq;
                        group.life = slot == 0   ? GroupLife::FirstLife
                                     : slot == 1 ? GroupLife::SecondLife
                                                 : GroupLife::Life;
                        // suit * 13 + start lies in 0 to 51, so the key ranges don't overlap: a
                        // pure run of suit 2 from start 4 gets 1024 + 30 = 1054.
                        group.key = (placed ? 512 : 1024) + suit * 13 + start;
                        group.jokers = placed;
                        RecurseIfOrdered(slot);
                    }
                }
                for (CardData* card : current_[slot].cards) PutBack(card);
                current_[slot] = ReferenceGroup{};
                // Nothing beats 0, so the remaining starts are skipped.
                if (bestPoints_ == 0) return;
            }
        }
    }

    void TrySets(int slot) {
        for (int rank = 0; rank < 13; ++rank) {
            ReferenceGroup& group = current_[slot];
            group = ReferenceGroup{};
            for (int suit = 0; suit < 4; ++suit)
                if (CardData* card = TakeNaturalCard(suit, rank)) group.cards.push_back(card);
            // A single natural with a joker makes only two cards, fails the size test below and is
            // put back.
            if ((group.cards.size() == 1 || group.cards.size() == 2) && JokerFree()) {
                group.cards.push_back(TakeAnyJoker());
                group.jokers = 1;
            }
            if (group.cards.size() >= 3) {
                group.type = group.jokers ? CardGroupType::Set : CardGroupType::PureSet;
                group.life = GroupLife::Set;
                group.key = 256 + rank;
                RecurseIfOrdered(slot);
            }
            for (CardData* card : current_[slot].cards) PutBack(card);
            current_[slot] = ReferenceGroup{};
            if (bestPoints_ == 0) return;
        }
    }

    // Types and keys may not fall from slot to slot, so the same groups aren't searched again in
    // another order. Equal keys pass, which allows two identical runs.
    void RecurseIfOrdered(int slot) {
        if (slot > 0) {
            const ReferenceGroup& previous = current_[slot - 1];
            const ReferenceGroup& group = current_[slot];
            if (group.type < previous.type) return;
            if (group.type == previous.type && group.key < previous.key) return;
        }
        SearchGroupsAt(slot + 1);
    }

    const std::vector<CardData*>& hand_;
    std::vector<bool> used_;
    // Sized to five once and never resized, so references to a slot stay valid through the
    // recursion.
    std::vector<ReferenceGroup> current_;
    std::vector<ReferenceGroup> best_;
    // Above the 140 points a 14-card hand can reach, so the first state scored always becomes the
    // best.
    int bestPoints_ = 160;
    int bestCount_ = 0;
};

}  // namespace

ReferenceResult ReferenceBestGroups(const std::vector<CardData*>& hand) {
    return Search(hand).Run();
}

}  // namespace quillo::rummy::test
