#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/rows/DealCardsRow.h"
#include "game/rummy/rules/CardsManager.h"
#include "game/rummy/rules/PlayerHand.h"

// Built twice: the long run (label soak) defines QUILLO_RUMMY_FULL_SOAK, the short one does not.
#ifdef QUILLO_RUMMY_FULL_SOAK
inline constexpr bool kFullSoak = true;
#else
inline constexpr bool kFullSoak = false;
#endif

namespace quillo::rummy::test {

inline constexpr int kSoakShards = 8;

// Deal rows across the coin-pool ranges, with and without holes and held-back cards.
std::vector<DealCardsRow> SoakDealRows();

// Every one of the 106 cards exactly once across the piles, the wild card, the reuse list and
// the hands; what is wrong otherwise.
std::string CheckEveryCardOnce(const GameModel& model, const CardsManager& cards,
                               const std::vector<std::unique_ptr<PlayerHand>>& seats);

}  // namespace quillo::rummy::test
