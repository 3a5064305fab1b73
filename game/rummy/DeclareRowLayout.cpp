#include "game/rummy/DeclareRowLayout.h"

#include <algorithm>

namespace quillo {

float DeclareRowLayout::GroupWidth(int cards) {
    return cards <= 0 ? 0 : static_cast<float>(cards - 1) * kGroupCardStep + kCardWidth;
}

DeclareRowLayout DeclareRowLayout::Make(std::span<const int> groupSizes, int looseCards,
                                        float freeWidth, float maxScale) {
    DeclareRowLayout row;
    float x = 0;
    for (int size : groupSizes) {
        if (size <= 0) continue;
        if (!row.items.empty()) x += kGroupGap;
        row.items.push_back({x, GroupWidth(size), true});
        x += GroupWidth(size);
    }
    for (int i = 0; i < looseCards; ++i) {
        // The loose cards lie as one fanned run, set off from the groups by the gap.
        if (!row.items.empty()) x += i == 0 ? kGroupGap : kLooseCardStep - kCardWidth;
        row.items.push_back({x, kCardWidth, false});
        x += kCardWidth;
    }
    // The frames of the outer groups reach past their cards.
    const bool framed = !row.items.empty() && row.items.front().group;
    const float margin = framed ? kFrameMargin : 0;
    row.width = x + margin;
    for (Item& item : row.items) item.left -= row.width / 2 - margin / 2;
    row.scale = row.width > 0 ? std::min(maxScale, freeWidth / row.width) : maxScale;
    return row;
}

}  // namespace quillo
