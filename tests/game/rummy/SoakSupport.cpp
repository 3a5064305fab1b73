/*
 * Gives the soak runs two things: a fixed set of deal rows and a census of the deck. The census
 * tallies cards by id over the piles, the reuse list, the wild card and the seats' hands, then
 * reports all it finds in one text. An empty text therefore means that every id turned up exactly
 * once.
 */
#include "SoakSupport.h"

#include <array>

#include "game/config/rows/RecordSchema.h"

namespace quillo::rummy::test {

std::vector<DealCardsRow> SoakDealRows() {
    using Holes = std::vector<std::int32_t>;
    std::vector<DealCardsRow> rows;
    // The ranges join end to end: 1000 closes the first row and opens the second, 50,000 does the
    // same for the next two.
    rows.push_back(RecordSchema::Make<DealCardsRow>(
        std::int32_t{1}, std::int64_t{-1'000'000}, std::int64_t{1000}, Holes{0, 4, 6},
        std::int32_t{30}, std::int32_t{60}, std::int32_t{50}, Holes{5, 7, 9}, std::int32_t{20}));
    rows.push_back(RecordSchema::Make<DealCardsRow>(
        std::int32_t{2}, std::int64_t{1000}, std::int64_t{50'000}, Holes{6, 9}, std::int32_t{10},
        std::int32_t{100}, std::int32_t{100}, Holes{6, 8}, std::int32_t{50}));
    rows.push_back(RecordSchema::Make<DealCardsRow>(
        std::int32_t{3}, std::int64_t{50'000}, std::int64_t{10'000'000}, Holes{3, 5},
        std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, Holes{8, 10}, std::int32_t{80}));
    return rows;
}

std::string CheckEveryCardOnce(const GameModel& model, const CardsManager& cards,
                               const std::vector<std::unique_ptr<PlayerHand>>& seats) {
    std::array<int, GameModel::TotalCards> seen{};
    std::string error;
    const auto count = [&](const std::vector<CardData*>& list, const char* where) {
        for (const CardData* card : list) {
            // Checked before the id serves as an index. A rejected card is not counted.
            if (!card || card->id < 0 || card->id >= GameModel::TotalCards) {
                error += std::string("bad card in ") + where + "; ";
                continue;
            }
            // Compares addresses, not ids: a copy of a card is reported, yet still counted under
            // its id.
            if (card != &model.CardDatas()[static_cast<std::size_t>(card->id)])
                error += std::string("foreign card in ") + where + "; ";
            ++seen[static_cast<std::size_t>(card->id)];
        }
    };
    count(cards.ClosedPile(), "closed pile");
    count(cards.DiscardPile(), "discard pile");
    count(cards.HoleReuseCards(), "reuse list");
    // With no wild card set, its id has to turn up elsewhere.
    if (cards.WildCardData()) count({cards.WildCardData()}, "wild card");
    for (const auto& seat : seats) count(seat->handCards, "hand");
    for (int id = 0; id < GameModel::TotalCards; ++id)
        if (seen[static_cast<std::size_t>(id)] != 1)
            error += "card " + std::to_string(id) + " seen " +
                     std::to_string(seen[static_cast<std::size_t>(id)]) + " times; ";
    return error;
}

}  // namespace quillo::rummy::test
