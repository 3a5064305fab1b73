#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/rummy/rules/GameModel.h"

namespace quillo {

// The whole result of one game at a table: what the result dialogs show and what the ledger
// applies.
struct TableSettlement {
    rummy::GameMode mode = rummy::GameMode::Level;
    bool humanWon = false;
    // The human left the table before its end.
    bool left = false;
    std::int64_t stake = 0;
    int exponent = 0;
    int maxPoints = 0;
    int sumPoints = 0;
    std::int64_t coinsWon = 0;
    // What the human's loss costs: charged in a match, only shown in a level game.
    std::int64_t coinsLost = 0;
    // The row amount of every seat in play, in seat order.
    std::vector<std::int64_t> seatCoins;
    // The change of the wallet's coins (the pool changes the other way).
    std::int64_t walletDelta = 0;
};

// One seat at a declare: its hand's points (the winner's count as 0) and whether it is the human.
struct SeatPoints {
    int points = 0;
    bool human = false;
    bool winner = false;
};

// The coin amounts of a round's end. Amounts that involve a fee or a factor are computed in
// 32-bit floating point and truncated toward zero.
struct GameSettlement {
    // The human won a match: (1 - fee / 100) x (stake x the sum of all seats' points).
    static std::int64_t MatchCoinsWon(std::int64_t stake, float feeRate, int sumPoints);
    // The human won a level: a factor of 1.1 to 1.5 by the highest hand's points, times the
    // stake, times 2 to the winnings exponent.
    static float LevelFactor(int maxPoints);
    static std::int64_t LevelCoinsWon(std::int64_t stake, int winningsExponent, int maxPoints);
    // What a lost level shows as lost: stake x 2 to the winnings exponent.
    static std::int64_t LevelCoinsLost(std::int64_t stake, int winningsExponent);
    // A seat that did not declare pays its points x stake.
    static std::int64_t LoserCoins(std::int64_t stake, int points) { return stake * points; }
    // Withheld during a match round, and charged when the human leaves it.
    static std::int64_t MatchPenalty(std::int64_t stake) { return 40 * stake; }

    // The settlement of a declared round.
    static TableSettlement Declare(rummy::GameMode mode, std::int64_t stake, int winningsExponent,
                                   float feeRate, std::span<const SeatPoints> seats);
    // The settlement of a table the human left: a match charges its penalty, a level shows its
    // stake as lost.
    static TableSettlement Leave(rummy::GameMode mode, std::int64_t stake, int winningsExponent);
};

// The names of the game's start and result analytics events; n is the total play count with
// this game counted, d the human's draws in this game, m the levels passed.
struct GameAnalyticsEvents {
    static std::vector<std::string> Start(int n, rummy::GameMode mode);
    static std::vector<std::string> Result(int n, rummy::GameMode mode, bool humanWon, int d);
    static std::optional<std::string> LevelGameNumber(int m);
};

}  // namespace quillo
