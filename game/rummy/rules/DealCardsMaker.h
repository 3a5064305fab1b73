#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/config/rows/DealCardsRow.h"
#include "game/rummy/rules/GameModel.h"
#include "game/rummy/rules/HandPatternMaker.h"
#include "game/rummy/rules/RandomSource.h"

namespace quillo::rummy {

// What the deal takes from its table row.
struct DealSettings {
    std::vector<std::int32_t> player0Holes;
    int player0JokerProbability = 0;
    int holdPercent = 0;
    int reusePercent = 0;
    std::vector<std::int32_t> robotHoles;
    int robotJokerProbability = 0;

    static DealSettings FromRow(const DealCardsRow& row);
};

// Builds the starting hands from planned patterns, then swaps some of their cards ("holes") for
// other cards of the pile. Hands come out of the pile passed in; cards leaving a hand go to its
// end.
class DealCardsMaker {
public:
    DealCardsMaker(GameModel& model, RandomSource& random);

    // The first row, in file order, whose [minCoin, maxCoin) holds the coin pool; the first row
    // under newbie protection or when none holds it; nullptr for an empty table.
    static const DealCardsRow* SelectRow(std::span<const DealCardsRow> rows, bool inNewbieProtect,
                                         std::int64_t coinPool);
    // Chooses the row for this table. False for an empty table: the hands are then pattern hands
    // with no holes and no extra jokers.
    bool LoadDealTable(std::span<const DealCardsRow> rows, std::int64_t coinPool);
    const DealSettings& Settings() const { return settings_; }
    int SelectedRowId() const { return rowId_; }

    std::vector<CardData*> MakeNewbieHand(std::vector<CardData*>& pile);
    std::vector<CardData*> MakeNewbieRobotHand(std::vector<CardData*>& pile);
    // The human's hand in its first five rounds.
    std::vector<CardData*> MakePlayer0EarlyHand(std::vector<CardData*>& pile, int wildRank);
    // The human's hand otherwise; cards held back for its first draws are appended to reuse.
    std::vector<CardData*> MakePlayer0Hand(std::vector<CardData*>& pile, int wildRank,
                                           std::vector<CardData*>& reuse);
    std::vector<CardData*> MakeRobotHand(std::vector<CardData*>& pile, int wildRank);

    // How many of the held-back cards go to the reuse list: reusePercent of them, truncated,
    // at least 1, at most 5 and never more than were held.
    static int ReuseCount(int held, int reusePercent);

private:
    std::vector<CardData*> FixedHand(std::vector<CardData*>& pile, std::span<const int> ids);
    int PickHoles(const std::vector<std::int32_t>& holes);
    CardData* TakeRandom(std::vector<CardData*>& from, std::vector<CardData*>& pile);
    // Swaps a random hand card for a random joker of the pile (a roll below the probability,
    // while jokers are left) or a natural one; returns the card taken out, nullptr for none.
    CardData* SwapHole(std::vector<CardData*>& hand, std::vector<CardData*>& pile,
                       std::vector<CardData*>& jokers, std::vector<CardData*>& naturals,
                       int jokerProbability);

    GameModel& model_;
    RandomSource& random_;
    HandPatternMaker patternMaker_;
    DealSettings settings_;
    int rowId_ = -1;
};

}  // namespace quillo::rummy
