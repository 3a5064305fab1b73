/*
 * Turns suits, ranks and whole cards into text for debugging. The name tables are indexed by enum
 * value, so their order must follow the enums.
 */
#include "game/rummy/rules/CardData.h"

#include <array>

namespace quillo::rummy {

std::string_view SuitName(CardSuit suit) {
    static constexpr std::array<std::string_view, 5> kNames{"Diamond", "Club", "Heart", "Spade",
                                                            "PaperJoker"};
    // A negative value becomes a huge index here, so the one bound check also sends it to
    // "Unknown".
    const auto index = static_cast<std::size_t>(suit);
    return index < kNames.size() ? kNames[index] : std::string_view{"Unknown"};
}

std::string_view RankName(CardRank rank) {
    static constexpr std::array<std::string_view, 14> kNames{
        "Rank1", "Rank2", "Rank3",  "Rank4",  "Rank5",  "Rank6",  "Rank7",
        "Rank8", "Rank9", "Rank10", "Rank11", "Rank12", "Rank13", "RankOtherAce"};
    const auto index = static_cast<std::size_t>(rank);
    return index < kNames.size() ? kNames[index] : std::string_view{"Unknown"};
}

// A default card gives "Diamond_Rank1_V:-1_J:False_W:0".
std::string ToString(const CardData& card) {
    std::string text{SuitName(card.suit)};
    text += '_';
    text += RankName(card.rank);
    text += "_V:" + std::to_string(card.id);
    text += card.isJoker ? "_J:True" : "_J:False";
    text += "_W:" + std::to_string(card.weight);
    return text;
}

}  // namespace quillo::rummy
