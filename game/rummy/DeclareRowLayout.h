#pragma once

#include <span>
#include <vector>

namespace quillo {

// Where one declare-board row puts its hand: the groups side by side with a gap between them,
// then the loose cards, all in board units (a card is 100 wide), scaled as one so the whole
// hand fills the row's free width without passing it, and never drawn larger than maxScale.
struct DeclareRowLayout {
    static constexpr float kCardWidth = 100;
    static constexpr float kGroupCardStep = 40;
    static constexpr float kLooseCardStep = 56;
    static constexpr float kGroupGap = 30;
    // The frame reaches past its cards by this much, half on each side.
    static constexpr float kFrameMargin = 8;

    struct Item {
        float left = 0;   // unscaled, from the hand's centre
        float width = 0;  // the group's cards, or one loose card
        bool group = false;
    };

    float scale = 1;
    float width = 0;  // unscaled
    std::vector<Item> items;

    static float GroupWidth(int cards);
    static DeclareRowLayout Make(std::span<const int> groupSizes, int looseCards, float freeWidth,
                                 float maxScale);
};

}  // namespace quillo
