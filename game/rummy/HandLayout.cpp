#include "game/rummy/HandLayout.h"

namespace quillo {

HandLayout::RowPlan HandLayout::PlanRow(std::span<const int> groupCardCounts) {
    RowPlan plan;
    const int groups = static_cast<int>(groupCardCounts.size());
    if (groups == 0) return plan;
    int cards = 0;
    float total = 0;
    for (int count : groupCardCounts) {
        cards += count;
        total += GetGroupWidth(count);
    }
    float x = -RowWidth / 2;
    // A short row keeps equal gaps at its ends only while it fits; wider (eight single cards)
    // it runs from edge to edge like a full row rather than spilling past both edges.
    if (cards < FullRowCards && total <= RowWidth) {
        plan.gap = (RowWidth - total) / static_cast<float>(groups + 1);
        x += plan.gap;
    } else if (groups > 1) {
        plan.gap = (RowWidth - total) / static_cast<float>(groups - 1);
    }
    int order = CardViewConstants::CardOrderStart;
    for (int count : groupCardCounts) {
        plan.lefts.push_back(x);
        plan.orders.push_back(order);
        x += plan.gap + GetGroupWidth(count);
        order += count + 1;
    }
    return plan;
}

float HandLayout::DealX(int cardsInRow, int index) {
    if (cardsInRow <= 0) return 0;
    float step = RowWidth / static_cast<float>(cardsInRow);
    return -RowWidth / 2 + step / 2 + step * static_cast<float>(index);
}

}  // namespace quillo
