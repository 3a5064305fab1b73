#pragma once

#include <span>
#include <vector>

#include "game/rummy/CardViewConstants.h"

namespace quillo {

// The arithmetic that places the human's hand: two rows spread over a table 720 units wide with
// x = 0 at its centre, cards of one group half a card apart, group frames below the groups.
class HandLayout {
public:
    static constexpr float RowWidth = 720;
    static constexpr float CardStep = 50;
    static constexpr float FrameOffset = -40;
    static constexpr float FrameMargin = 8;
    // Height of a frame as it is first taken, before the layout sizes it.
    static constexpr float FrameTakeHeight = 60;
    // From this many cards (or when its groups are wider than the row) a row runs from edge to
    // edge instead of keeping equal gaps at its ends.
    static constexpr int FullRowCards = 9;

    // 100 for one card, 50 more for each further card.
    static float GetGroupWidth(int cards) {
        return CardViewConstants::CardWidth + CardStep * static_cast<float>(cards - 1);
    }
    // Centre of card k of a group of `cards`, from the group's centre.
    static float CardOffset(int cards, int k) {
        return -GetGroupWidth(cards) / 2 + CardViewConstants::CardWidth / 2 + CardStep * k;
    }

    // Where the groups of one row go: each group's left edge, the gap between groups, and the
    // sorting order of each group's first card (its frame draws at that order + its cards).
    struct RowPlan {
        float gap = 0;
        std::vector<float> lefts;
        std::vector<int> orders;
    };
    static RowPlan PlanRow(std::span<const int> groupCardCounts);

    // The deal spreads a row's cards evenly: the first row takes floor(n / 2) of n cards.
    static int DealFirstRowCount(int cards) { return cards / 2; }
    static float DealX(int cardsInRow, int index);
};

}  // namespace quillo
