// The coin settlement of both modes and the names of the game's analytics events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rummy/GameSettlement.h"

namespace quillo {
namespace {

using rummy::GameMode;

// One match win: feeRate is in percent, so 10 means a tenth of the pot, and sumPoints is the total
// over the seats.
struct MatchCase {
    std::int64_t stake;
    float feeRate;
    int sumPoints;
    std::int64_t won;
};

TEST(SettlementTest, MatchWinIsThePotLessTheFee) {
    // The win is stake x points less the fee: 100 x 150 is 15000, and 10% off leaves 13500.
    // Fractions are dropped, not rounded: 250 x 33 is 8250, less 12.5% is 7218.75, paid as 7218.
    const MatchCase cases[] = {
        {100, 10, 150, 13500},  // four seats: 0 (winner), 40, 80, 30
        {100, 0, 80, 8000},    {500, 15, 1, 425}, {250, 12.5f, 33, 7218},  // 7218.75 truncated
        {100, 10, 0, 0},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(GameSettlement::MatchCoinsWon(c.stake, c.feeRate, c.sumPoints), c.won)
            << c.stake << " x " << c.sumPoints << " at " << c.feeRate << "%";
}

// One level win: the stake is doubled exponent times, then multiplied by a factor that grows with
// maxPoints.
struct LevelCase {
    std::int64_t stake;
    int exponent;
    int maxPoints;
    std::int64_t won;
};

TEST(SettlementTest, LevelWinFactorRunsFromOnePointOneToOnePointFive) {
    // The factor starts at 1.1 and gains 0.005 per point up to 80 points. With exponent 2 and 20
    // points, 1000 becomes 4000, and the factor 1.2 gives 4800.
    const LevelCase cases[] = {
        {300, 0, 61, 421},  // factor 1.405, 421.5 truncated
        {1000, 0, 80, 1500}, {1000, 0, 0, 1100},   {1000, 2, 20, 4800},
        {1000, 1, 40, 2600}, {1000, 0, 120, 1500},  // held at 1.5
    };
    for (const LevelCase& c : cases)
        EXPECT_EQ(GameSettlement::LevelCoinsWon(c.stake, c.exponent, c.maxPoints), c.won)
            << c.stake << " x 2^" << c.exponent << " at " << c.maxPoints << " points";
    // Points below 0 are held at the low end, as 120 is at the high end.
    EXPECT_FLOAT_EQ(GameSettlement::LevelFactor(-5), 1.1f);
}

TEST(SettlementTest, LossesAndTheLeaveCharge) {
    // A lost match costs the own points x stake; the wallet stops at 0 (checked with the table).
    EXPECT_EQ(GameSettlement::LoserCoins(200, 37), 7400);
    // A lost level costs the stake doubled exponent times, with no points factor: 1000 x 4 is
    // 4000.
    EXPECT_EQ(GameSettlement::LevelCoinsLost(1000, 2), 4000);
    EXPECT_EQ(GameSettlement::LevelCoinsLost(300, 0), 300);
    // The leave charge takes no points, only the stake: 500 x 40 is 20000.
    EXPECT_EQ(GameSettlement::MatchPenalty(500), 20000);
}

// Matches the whole name, for checks where the other events in the list do not matter.
bool Has(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

TEST(SettlementTest, StartEventsNumberTheFirstGamesAndMilestones) {
    // Comparing whole lists fixes the order and rules out extra events. Game 20 still has a
    // numbered start event and game 21 has none.
    const auto twentieth = GameAnalyticsEvents::Start(20, GameMode::Level);
    EXPECT_EQ(twentieth, (std::vector<std::string>{"GameStart", "GameStartLevel", "GameStart_20",
                                                   "AllGameNumber_20"}));
    const auto next = GameAnalyticsEvents::Start(21, GameMode::Match);
    EXPECT_EQ(next, (std::vector<std::string>{"GameStart", "GameStartMatch"}));
    // The milestones thin out as the count grows: 300 is one but 350 is not, and 5000 is one but
    // 5100 is not.
    EXPECT_TRUE(Has(GameAnalyticsEvents::Start(300, GameMode::Level), "AllGameNumber_300"));
    EXPECT_FALSE(Has(GameAnalyticsEvents::Start(350, GameMode::Level), "AllGameNumber_350"));
    EXPECT_FALSE(Has(GameAnalyticsEvents::Start(5100, GameMode::Level), "AllGameNumber_5100"));
    EXPECT_TRUE(Has(GameAnalyticsEvents::Start(5000, GameMode::Level), "AllGameNumber_5000"));
    EXPECT_FALSE(Has(GameAnalyticsEvents::Start(55, GameMode::Level), "AllGameNumber_55"));
}

TEST(SettlementTest, ResultEventsCarryTheDrawCountOfEarlyGames) {
    // Game 5 carries its number and a draw band, where 23 draws fall in 20_25. Game 25 below, with
    // the same 23 draws, has neither.
    EXPECT_EQ(GameAnalyticsEvents::Result(5, GameMode::Level, false, 23),
              (std::vector<std::string>{"GameResult", "GameResultLevel", "GameResult_5",
                                        "GameResult_5_Lose", "Player0Draw_Lose_20_25",
                                        "GameResult_Lose"}));
    EXPECT_EQ(GameAnalyticsEvents::Result(25, GameMode::Match, true, 23),
              (std::vector<std::string>{"GameResult", "GameResultMatch", "GameResult_Win"}));
    // A band excludes its lower end and includes its upper one: 20 stands alone, 21 opens 20_25,
    // and both 26 and 30 belong to 25_30.
    const struct {
        int draws;
        const char* name;
    } bands[] = {{20, "Player0Draw_Win_20"},    {21, "Player0Draw_Win_20_25"},
                 {26, "Player0Draw_Win_25_30"}, {30, "Player0Draw_Win_25_30"},
                 {31, "Player0Draw_Win_31"},    {0, "Player0Draw_Win_0"}};
    for (const auto& band : bands)
        EXPECT_TRUE(
            Has(GameAnalyticsEvents::Result(1, GameMode::Level, true, band.draws), band.name))
            << band.draws;
}

TEST(SettlementTest, LevelGameNumberAtMilestones) {
    // The result is optional, and an empty one never equals a string, so a lost milestone fails
    // here without being dereferenced.
    EXPECT_EQ(GameAnalyticsEvents::LevelGameNumber(10), "LevelGameNumber_10");
    EXPECT_EQ(GameAnalyticsEvents::LevelGameNumber(200), "LevelGameNumber_200");
    EXPECT_FALSE(GameAnalyticsEvents::LevelGameNumber(11).has_value());
    EXPECT_FALSE(GameAnalyticsEvents::LevelGameNumber(60).has_value());
}

}  // namespace
}  // namespace quillo
