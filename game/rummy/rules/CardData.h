#pragma once

#include <string>
#include <string_view>

namespace quillo::rummy {

enum class CardSuit : int { Diamond = 0, Club = 1, Heart = 2, Spade = 3, PaperJoker = 4 };

// RankOtherAce is never given to a card: an ace above the king is told by its place in a run.
enum class CardRank : int {
    Rank1 = 0,
    Rank2,
    Rank3,
    Rank4,
    Rank5,
    Rank6,
    Rank7,
    Rank8,
    Rank9,
    Rank10,
    Rank11,
    Rank12,
    Rank13,
    RankOtherAce
};

// One card. The same 106 objects move between piles and hands for the whole table, so lists hold
// pointers and find a card by identity, never by value.
struct CardData {
    CardSuit suit = CardSuit::Diamond;
    CardRank rank = CardRank::Rank1;
    bool isJoker = false;
    int id = -1;
    bool searchUsed = false;
    int weight = 0;

    int SuitIndex() const { return static_cast<int>(suit); }
    int RankIndex() const { return static_cast<int>(rank); }
    bool IsPaperJoker() const { return suit == CardSuit::PaperJoker; }
};

std::string_view SuitName(CardSuit suit);
std::string_view RankName(CardRank rank);

// Debug text: "{suit}_{rank}_V:{id}_J:{joker}_W:{weight}".
std::string ToString(const CardData& card);

}  // namespace quillo::rummy
