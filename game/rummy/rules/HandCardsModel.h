#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/rummy/rules/GameModel.h"
#include "game/rummy/rules/HandGroupInfo.h"

namespace quillo::rummy {

// Finds the grouping of a 13- or 14-card hand that leaves the fewest points, gives every card a
// keep-value (its weight) and lists the cards that would improve the hand.
//
// The search is a depth-first walk over groups in one canonical order, on count tables rather
// than card lists. A subtree is skipped only when it provably cannot replace the best grouping
// found so far, so the result is the one the full walk would keep.
class HandCardsModel {
public:
    explicit HandCardsModel(GameModel& model);
    HandCardsModel(const HandCardsModel&) = delete;
    HandCardsModel& operator=(const HandCardsModel&) = delete;

    // Returns the model's own result, which the next call overwrites. Writes weight on the cards.
    // Hands hold at most 14 cards; cards past the 14th are left loose and unweighted.
    const HandGroupInfo& FindBestGroups(std::span<CardData* const> cards);
    const HandGroupInfo& Result() const { return info_; }

    // The first deck's copies of the cards that would improve the hand; a card may repeat.
    void FindWantedCards(const HandGroupInfo& groupInfo, std::vector<CardData*>& wanted) const;

    static int CardPoint(CardRank rank) { return rummy::CardPoint(rank); }
    static int CardPoint(int rankIndex) { return rummy::CardPoint(rankIndex); }

private:
    static constexpr int kSlots = GameModel::Player0MaxGroup;
    static constexpr int kMaxCards = GameModel::PlayerMaxCardNum;
    static constexpr int kMaxCopies = 4;
    static constexpr int kStartPoints = 160;

    struct Slot {
        std::array<std::uint8_t, 5> cards{};
        int size = 0;
        CardGroupType type = CardGroupType::None;
        GroupLife life = GroupLife::None;
        int key = 0;
        int jokers = 0;
        int naturalWild = -1;
    };

    void Load(std::span<CardData* const> cards);
    void SearchGroupsAt(int slot);
    void TrySequences(int slot);
    void BuildRun(int slot, int suit, int start);
    void TrySets(int slot);
    void RecurseIfOrdered(int slot);
    bool CannotImprove(int slot) const;
    void KeepAsBest(int slot);

    int TakeNatural(int suit, int rank);
    void PutBackNatural(int suit, int rank);
    int TakeAnyJoker();
    int TakeWildAsItself(int suit, int rank);
    void PutBackJoker(int jokerIndex);

    void BuildResult();
    void AssignCardWeights();

    GameModel& model_;
    HandGroupInfo info_;

    std::array<CardData*, kMaxCards> cards_{};
    std::vector<CardData*> extra_;
    int handSize_ = 0;
    int cardCount_ = 0;

    // Free natural cards by suit and rank; the used copies are always the first ones listed,
    // because the walk takes and puts back in stack order.
    std::array<std::array<std::uint8_t, 13>, 4> naturalCounts_{};
    std::array<std::array<std::uint8_t, 13>, 4> naturalTotals_{};
    std::array<std::array<std::array<std::uint8_t, kMaxCopies>, 13>, 4> naturalCards_{};
    // Per suit, bit r: at least one (masks1_) or two (masks2_) free naturals of rank r.
    std::array<std::uint32_t, 4> masks1_{};
    std::array<std::uint32_t, 4> masks2_{};
    // Per suit, bit r: a joker printed with that suit and rank is in the hand.
    std::array<std::uint32_t, 4> jokerFaces_{};
    int freeNaturals_ = 0;
    int freePoints_ = 0;

    // Jokers by printed suit (paper jokers last), then printed rank, then hand order: the order
    // in which any joker is taken.
    std::array<std::uint8_t, kMaxCards> jokers_{};
    std::array<bool, kMaxCards> jokerUsed_{};
    int jokerCount_ = 0;
    int freeJokers_ = 0;

    int bestPoints_ = kStartPoints;
    int bestCount_ = 0;
    std::array<Slot, kSlots + 1> current_{};
    std::array<Slot, kSlots> best_{};
};

}  // namespace quillo::rummy
