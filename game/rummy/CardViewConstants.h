#pragma once

#include <array>
#include <string_view>

namespace quillo {

// How the table draws its cards: sizes, scales, draw orders, animation times and the sprite
// names of the card faces. The rules know nothing of these.
struct CardViewConstants {
    static constexpr float NormalCardScale = 1.0f;
    static constexpr float PlayerCardScale = 0.33f;
    static constexpr float DeclareCardScale = 2.0f;
    static constexpr float CardWidth = 100.0f;
    static constexpr float CardWidthWhenDeclare = 121.6f;
    static constexpr float CardHeight = 144.0f;
    static constexpr float GroupFrameHeight = 40.0f;
    static constexpr int CardOrderStart = 5;
    static constexpr int CardOrderFocused = 52;
    static constexpr float DealOneCardDuration = 0.5f;
    static constexpr float HandGroupCardMoveDuration = 0.3f;

    // Sprite names of the card faces, by suit index and by rank index.
    static constexpr std::array<std::string_view, 5> shapes{"Diamond", "Club", "Heart", "Spade",
                                                            "Joker"};
    static constexpr std::array<std::string_view, 14> black_values{
        "NumBlack-0",  "NumBlack-1",  "NumBlack-2",  "NumBlack-3", "NumBlack-4",
        "NumBlack-5",  "NumBlack-6",  "NumBlack-7",  "NumBlack-8", "NumBlack-9",
        "NumBlack-10", "NumBlack-11", "NumBlack-12", "NumBlack-13"};
    static constexpr std::array<std::string_view, 14> red_values{
        "NumRed-0", "NumRed-1", "NumRed-2", "NumRed-3",  "NumRed-4",  "NumRed-5",  "NumRed-6",
        "NumRed-7", "NumRed-8", "NumRed-9", "NumRed-10", "NumRed-11", "NumRed-12", "NumRed-13"};
};

}  // namespace quillo
