#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/rummy/rules/GameModel.h"
#include "game/rummy/rules/RandomSource.h"

namespace quillo::rummy::test {

// Cards by short names: suit letter D C H S and rank 1..13 ("D1" ace of diamonds, "S13" king of
// spades), "J" a paper joker. A name given twice takes the second deck's copy.
std::vector<CardData*> Cards(GameModel& model, std::string_view names);

// Flags every card of the rank as a joker, as a wild card of that rank does (rank 1..13; 0 leaves
// only the paper jokers).
void MakeWild(GameModel& model, int rank);

// Random hands for the evaluator: any cards of the deck, or cards of one or two suits plus two
// jokers. The wild rank is drawn too.
std::vector<CardData*> RandomHand(GameModel& model, RandomSource& random, int size);
std::vector<CardData*> FewSuitHand(GameModel& model, RandomSource& random, int size, int suits);

// Answers each draw with the next scripted value held to the range, then with the range's low
// end: a shuffle with no script left moves the last card to the top.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> values = {}) : values_(std::move(values)) {}
    int Range(int a, int b) override;

private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};

// "D3" style name of a card, "J" for a paper joker.
std::string Name(const CardData& card);
std::string Names(const std::vector<CardData*>& cards);

}  // namespace quillo::rummy::test
