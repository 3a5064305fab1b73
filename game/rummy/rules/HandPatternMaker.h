#pragma once

#include <vector>

#include "game/rummy/rules/GameModel.h"
#include "game/rummy/rules/RandomSource.h"

namespace quillo::rummy {

// One planned group of a pattern hand: kind is GameModel::Seq, Set or Single (a lone joker).
struct HandPatternGroup {
    int kind = GameModel::Seq;
    int size = 0;
    std::vector<CardData*> cards;
};

struct HandPattern {
    // 13 cards in placing order.
    std::vector<CardData*> hand;
    // Largest planned group first.
    std::vector<HandPatternGroup> plan;
};

// Builds a 13-card hand out of the closed pile from a random plan of sequences, sets and lone
// jokers. The wild card is out of the pile and the jokers are flagged before it runs.
class HandPatternMaker {
public:
    static constexpr int kPlaceAttempts = 4;
    // Draws of a set's rank before stepping past the wild rank instead.
    static constexpr int kMaxRankDraws = 64;

    explicit HandPatternMaker(RandomSource& random) : random_(random) {}

    // Takes the hand's cards out of pile; the cards left keep their order. wildRank is the rank
    // index of the wild card (-1 for none): planned sets avoid it.
    HandPattern MakeHand(std::vector<CardData*>& pile, int jokerProbability, int wildRank);

    // The plan alone, for tests: sizes add up to 13.
    std::vector<HandPatternGroup> MakePlan(int jokerProbability);

private:
    int Roll() { return random_.Range(0, 100); }
    int PickSuit();
    int PickRank(int count);
    void AddGroup(int kind, int size);
    void AddSingleOrGrow(int jokerProbability);
    void FillSequence(HandPatternGroup& group);
    void FillSet(HandPatternGroup& group, int wildRank);
    bool TakeRandomJoker(HandPatternGroup& group);
    void PlaceRandomCards(HandPatternGroup& group, int count);
    void Move(HandPatternGroup& group, CardData* card);

    RandomSource& random_;
    int planned_ = 0;
    std::vector<HandPatternGroup> plan_;
    std::vector<CardData*> work_;
    std::vector<CardData*> hand_;
    std::vector<int> picks_;
};

}  // namespace quillo::rummy
