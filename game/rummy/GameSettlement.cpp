/*
 * Turns a finished or abandoned round into coin amounts, and builds the analytics event names for
 * games. Declare and Leave fill a TableSettlement from the stake and mode, using the smaller coin
 * formulas; nothing here touches a wallet, so the caller has to apply walletDelta. The functions
 * keep no state between calls, and the event builders only return strings for the caller to send.
 */
#include "game/rummy/GameSettlement.h"

#include <algorithm>

namespace quillo {
namespace {

// The clamp keeps the shift inside a 32-bit int: a negative exponent gives 1, and anything above
// 30 gives 2^30.
float PowerOfTwo(int exponent) {
    return static_cast<float>(1 << std::clamp(exponent, 0, 30));
}

// Every 10th up to 50, then every 100th up to 5000.
bool IsMilestone(int n) {
    return (n > 0 && n <= 50 && n % 10 == 0) || (n > 50 && n <= 5000 && n % 100 == 0);
}

}  // namespace

// feeRate is a percentage taken off the pot, and the cast drops any fraction: stake 10, 75 points
// and a fee of 25 give 750 * 0.75 = 562.5, so 562 coins.
std::int64_t GameSettlement::MatchCoinsWon(std::int64_t stake, float feeRate, int sumPoints) {
    const std::int64_t pot = stake * sumPoints;
    const float kept = 1.0f - feeRate / 100.0f;
    return static_cast<std::int64_t>(kept * static_cast<float>(pot));
}

// Rises linearly with the points: 0 gives 1.1, 40 gives 1.3, and 80 or more stays at 1.5.
float GameSettlement::LevelFactor(int maxPoints) {
    const float factor = 1.1f + 0.4f * static_cast<float>(maxPoints) / 80.0f;
    return std::clamp(factor, 1.1f, 1.5f);
}

// For example, stake 100, exponent 2 and 80 points give 1.5 * 100 * 4 = 600.
std::int64_t GameSettlement::LevelCoinsWon(std::int64_t stake, int winningsExponent,
                                           int maxPoints) {
    const float byStake = LevelFactor(maxPoints) * static_cast<float>(stake);
    return static_cast<std::int64_t>(byStake * PowerOfTwo(winningsExponent));
}

std::int64_t GameSettlement::LevelCoinsLost(std::int64_t stake, int winningsExponent) {
    return static_cast<std::int64_t>(static_cast<float>(stake) * PowerOfTwo(winningsExponent));
}

TableSettlement GameSettlement::Declare(rummy::GameMode mode, std::int64_t stake,
                                        int winningsExponent, float feeRate,
                                        std::span<const SeatPoints> seats) {
    TableSettlement result;
    result.mode = mode;
    result.stake = stake;
    result.exponent = winningsExponent;
    int humanPoints = 0;
    for (const SeatPoints& seat : seats) {
        // A winner's own points count as zero, so they raise neither the maximum nor the sum.
        const int points = seat.winner ? 0 : seat.points;
        result.maxPoints = std::max(result.maxPoints, points);
        result.sumPoints += points;
        if (seat.human) {
            humanPoints = points;
            result.humanWon = seat.winner;
        }
    }
    const bool match = mode == rummy::GameMode::Match;
    result.coinsWon = match ? MatchCoinsWon(stake, feeRate, result.sumPoints)
                            : LevelCoinsWon(stake, winningsExponent, result.maxPoints);
    result.coinsLost =
        match ? LoserCoins(stake, humanPoints) : LevelCoinsLost(stake, winningsExponent);
    // Needs a second pass, because coinsWon depends on the totals over all seats. Entries keep the
    // order of seats.
    for (const SeatPoints& seat : seats)
        result.seatCoins.push_back(seat.winner ? result.coinsWon : LoserCoins(stake, seat.points));
    if (result.humanWon) {
        // A lost level game changes no walletDelta here; its loss is recorded in coinsLost alone.
        result.walletDelta = result.coinsWon;
    } else if (match) {
        result.walletDelta = -result.coinsLost;
    }
    return result;
}

TableSettlement GameSettlement::Leave(rummy::GameMode mode, std::int64_t stake,
                                      int winningsExponent) {
    TableSettlement result;
    result.mode = mode;
    result.left = true;
    result.stake = stake;
    result.exponent = winningsExponent;
    // Leaving a match costs the penalty whatever points are held, while leaving a level only
    // records coinsLost.
    if (mode == rummy::GameMode::Match) {
        result.coinsLost = MatchPenalty(stake);
        result.walletDelta = -result.coinsLost;
    } else {
        result.coinsLost = LevelCoinsLost(stake, winningsExponent);
    }
    return result;
}

std::vector<std::string> GameAnalyticsEvents::Start(int n, rummy::GameMode mode) {
    std::vector<std::string> events{
        "GameStart", mode == rummy::GameMode::Match ? "GameStartMatch" : "GameStartLevel"};
    if (n <= 20) events.push_back("GameStart_" + std::to_string(n));
    // Both numbered events can apply: 10 adds GameStart_10 and AllGameNumber_10.
    if (IsMilestone(n)) events.push_back("AllGameNumber_" + std::to_string(n));
    return events;
}

std::vector<std::string> GameAnalyticsEvents::Result(int n, rummy::GameMode mode, bool humanWon,
                                                     int d) {
    const std::string outcome = humanWon ? "Win" : "Lose";
    std::vector<std::string> events{
        "GameResult", mode == rummy::GameMode::Match ? "GameResultMatch" : "GameResultLevel"};
    if (n <= 20) {
        events.push_back("GameResult_" + std::to_string(n));
        events.push_back("GameResult_" + std::to_string(n) + "_" + outcome);
        const std::string draws = "Player0Draw_" + outcome + "_";
        // Up to 20 the exact number is used; 21 to 25 falls in "20_25", 26 to 30 in "25_30", and
        // all above in "31".
        if (d <= 20)
            events.push_back(draws + std::to_string(d));
        else if (d <= 25)
            events.push_back(draws + "20_25");
        else if (d <= 30)
            events.push_back(draws + "25_30");
        else
            events.push_back(draws + "31");
    }
    events.push_back("GameResult_" + outcome);
    return events;
}

std::optional<std::string> GameAnalyticsEvents::LevelGameNumber(int m) {
    // Empty means there is nothing to send: 60 gives no event, 100 gives LevelGameNumber_100.
    if (!IsMilestone(m)) return std::nullopt;
    return "LevelGameNumber_" + std::to_string(m);
}

}  // namespace quillo
