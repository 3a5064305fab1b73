/*
 * Deals a patterned starting hand: it plans sequences, sets and singles by chance, then draws
 * matching cards from a pile. MakeHand calls MakePlan once and tries to place that plan, filling
 * each group from work_, a copy of the pile, so a failed attempt leaves the pile untouched. Move
 * is the single step by which placed cards leave work_ and enter both the hand and their group.
 * Runs and sets that cannot be built take random cards, so a group's kind is an intention and not
 * a guarantee.
 */
#include "game/rummy/rules/HandPatternMaker.h"

#include <algorithm>
#include <array>

namespace quillo::rummy {
namespace {

// Compares printed suit and rank only, so a card that counts as a joker can be returned as its
// face.
CardData* FirstOf(const std::vector<CardData*>& cards, int suit, int rank) {
    for (CardData* card : cards)
        if (card->SuitIndex() == suit && card->RankIndex() == rank) return card;
    return nullptr;
}

}  // namespace

int HandPatternMaker::PickSuit() {
    return PickRank(GameModel::CardSuitNum);
}

// Draws a value from 0 to count - 1 out of a shuffled list that holds each value twice. count must
// be at least 1, or the index range would be empty.
int HandPatternMaker::PickRank(int count) {
    picks_.clear();
    for (int value = 0; value < count; ++value) {
        picks_.push_back(value);
        picks_.push_back(value);
    }
    Shuffle(random_, picks_);
    return picks_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(picks_.size()) - 1))];
}

// planned_ must stay the sum of all group sizes, because MakePlan loops on it.
void HandPatternMaker::AddGroup(int kind, int size) {
    plan_.push_back(HandPatternGroup{kind, size, {}});
    planned_ += size;
}

// Adds exactly one card to the plan on every path, either as a new single or by growing a random
// group. MakePlan counts on this when it calls it once per card left.
void HandPatternMaker::AddSingleOrGrow(int jokerProbability) {
    if (Roll() <= jokerProbability || plan_.empty()) {
        AddGroup(GameModel::Single, 1);
        return;
    }
    HandPatternGroup& group =
        plan_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(plan_.size()) - 1))];
    // These limits let a sequence reach 5 cards and a set 4.
    const bool grows = (group.kind == GameModel::Seq && group.size <= 4) ||
                       (group.kind == GameModel::Set && group.size <= 3);
    if (!grows) {
        AddGroup(GameModel::Single, 1);
        return;
    }
    ++group.size;
    ++planned_;
}

std::vector<HandPatternGroup> HandPatternMaker::MakePlan(int jokerProbability) {
    plan_.clear();
    planned_ = 0;
    const int first = Roll();
    AddGroup(GameModel::Seq, first <= 74 ? 3 : first <= 94 ? 4 : 5);
    const int second = Roll();
    AddGroup(GameModel::Seq, second <= 89 ? 3 : second <= 97 ? 4 : 5);
    while (planned_ < GameModel::PlayerInitCardNum) {
        const int left = GameModel::PlayerInitCardNum - planned_;
        // With 7 cards left, a run of 5 is planned and the last 2 go one by one through
        // AddSingleOrGrow. No branch adds more than what is left, so the plan ends on the exact
        // hand size.
        if (left >= 5) {
            AddGroup(GameModel::Seq, 5);
        } else if (left == 4) {
            AddGroup(Roll() < 50 ? GameModel::Seq : GameModel::Set, 4);
        } else if (left == 3) {
            AddGroup(Roll() < 30 ? GameModel::Seq : GameModel::Set, 3);
        } else {
            for (int i = 0; i < left; ++i) AddSingleOrGrow(jokerProbability);
        }
    }
    // Larger groups are placed first, while the pile still offers the most choice; the sort is
    // needed after growing, which changes sizes.
    std::stable_sort(
        plan_.begin(), plan_.end(),
        [](const HandPatternGroup& a, const HandPatternGroup& b) { return a.size > b.size; });
    return plan_;
}

HandPattern HandPatternMaker::MakeHand(std::vector<CardData*>& pile, int jokerProbability,
                                       int wildRank) {
    MakePlan(jokerProbability);
    // Only a single that finds no joker fails an attempt. Runs may use up jokers by their printed
    // face, so a new attempt with other random picks can succeed.
    for (int attempt = 1; attempt <= kPlaceAttempts; ++attempt) {
        work_ = pile;
        hand_.clear();
        for (HandPatternGroup& group : plan_) group.cards.clear();
        bool placed = true;
        for (HandPatternGroup& group : plan_) {
            if (group.kind == GameModel::Seq) {
                FillSequence(group);
            } else if (group.kind == GameModel::Set) {
                FillSet(group, wildRank);
            } else if (!TakeRandomJoker(group)) {
                placed = false;
                break;
            }
        }
        if (placed) break;
        if (attempt == kPlaceAttempts) {
            // On the last attempt the hand is topped up at random. These cards join hand_ but no
            // group, so the returned groups may hold fewer cards than the hand.
            while (hand_.size() < static_cast<std::size_t>(GameModel::PlayerInitCardNum) &&
                   !work_.empty()) {
                const auto index =
                    static_cast<std::size_t>(random_.Range(0, static_cast<int>(work_.size()) - 1));
                hand_.push_back(work_[index]);
                work_.erase(work_.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
    }
    pile = work_;
    return HandPattern{hand_, plan_};
}

// The card must still be in work_, since erasing a failed find is undefined.
void HandPatternMaker::Move(HandPatternGroup& group, CardData* card) {
    work_.erase(std::find(work_.begin(), work_.end(), card));
    hand_.push_back(card);
    group.cards.push_back(card);
}

// Stops quietly on an empty pile, which can leave the group short.
void HandPatternMaker::PlaceRandomCards(HandPatternGroup& group, int count) {
    for (int i = 0; i < count && !work_.empty(); ++i)
        Move(group,
             work_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(work_.size()) - 1))]);
}

void HandPatternMaker::FillSequence(HandPatternGroup& group) {
    const int n = std::clamp(group.size, 1, GameModel::MaxSequenceNum);
    // For n = 3 this gives starts 0 to 10, and 10 is the last one that still ends at the king.
    int start = PickRank(14 - n);
    int suit = PickSuit();
    const int firstSuit = suit;
    for (int attempt = 0; attempt <= GameModel::MaxFillDeep; ++attempt) {
        // The run ends at the king at the latest.
        if (start + n - 1 <= 12) {
            std::array<CardData*, GameModel::MaxSequenceNum> found{};
            bool complete = true;
            for (int i = 0; i < n && complete; ++i) {
                found[static_cast<std::size_t>(i)] = FirstOf(work_, suit, start + i);
                complete = found[static_cast<std::size_t>(i)] != nullptr;
            }
            // Cards move only once the whole run is found, so a partial match costs the pile
            // nothing.
            if (complete) {
                for (int i = 0; i < n; ++i) Move(group, found[static_cast<std::size_t>(i)]);
                return;
            }
        }
        suit = (suit + 1) % GameModel::CardSuitNum;
        // All four suits are tried before the start moves on. The start can step to 14 - n, for
        // example 11 when n is 3; the king check turns that one down and the scan then wraps to 0.
        if (suit == firstSuit) start = (start + 1) % (15 - n);
    }
    PlaceRandomCards(group, n);
}

void HandPatternMaker::FillSet(HandPatternGroup& group, int wildRank) {
    const int n = std::clamp(group.size, 1, GameModel::CardSuitNum);
    int rank = PickRank(GameModel::CardValueNum);
    // Redraws to keep the wild rank out of sets, but only a limited number of times; if the draws
    // run out, nextRank steps past it.
    for (int draw = 1; rank == wildRank && draw < kMaxRankDraws; ++draw)
        rank = PickRank(GameModel::CardValueNum);
    const auto nextRank = [wildRank](int value) {
        value = (value + 1) % GameModel::CardValueNum;
        return value == wildRank ? (value + 1) % GameModel::CardValueNum : value;
    };
    if (rank == wildRank) rank = nextRank(rank);
    // Every rank is looked at once at most; a pile with no rank left in enough suits gets
    // random cards instead.
    for (int tried = 0; tried < GameModel::CardValueNum; ++tried) {
        std::vector<CardData*> found;
        int missing = 0;
        // A set of 3 may miss one suit (4 - 3) and a set of 4 none, so the scan stops as soon as
        // the rank is hopeless.
        for (int suit = 0; suit < GameModel::CardSuitNum && missing <= 4 - n; ++suit) {
            if (CardData* card = FirstOf(work_, suit, rank))
                found.push_back(card);
            else
                ++missing;
        }
        if (missing <= 4 - n) {
            // If more suits are found than needed, the random picks decide which are used; erasing
            // each pick keeps a card from being moved twice.
            for (int i = 0; i < n; ++i) {
                const auto index =
                    static_cast<std::size_t>(random_.Range(0, static_cast<int>(found.size()) - 1));
                Move(group, found[index]);
                found.erase(found.begin() + static_cast<std::ptrdiff_t>(index));
            }
            return;
        }
        rank = nextRank(rank);
    }
    PlaceRandomCards(group, n);
}

// Any card marked as a joker qualifies, including one with a printed suit and rank. False tells
// MakeHand to give up this attempt.
bool HandPatternMaker::TakeRandomJoker(HandPatternGroup& group) {
    std::vector<CardData*> jokers;
    for (CardData* card : work_)
        if (card->isJoker) jokers.push_back(card);
    if (jokers.empty()) return false;
    Move(group,
         jokers[static_cast<std::size_t>(random_.Range(0, static_cast<int>(jokers.size()) - 1))]);
    return true;
}

}  // namespace quillo::rummy
