/*
 * Checks which features UnlockManager opens at a given progress, using small tables built in the
 * tests. Rows turns pairs into table records, TableBytes and AssetOf make them the asset handed to
 * the constructor, and test::LoadTable has to run before lookups can find a row. Progress comes
 * through callbacks into a Counters object, so one loaded manager can be asked again after the
 * counters change, without a reload.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PersistTestSupport.h"
#include "game/data/UnlockManager.h"

namespace quillo {
namespace {

using test::AssetOf;
using test::TableBytes;

// Each pair is {row id, threshold}; the records keep the order given here.
std::vector<UnlockRow> Rows(std::vector<std::pair<int, int>> idAndLevel) {
    std::vector<UnlockRow> rows;
    for (auto [id, level] : idAndLevel) rows.push_back(RecordSchema::Make<UnlockRow>(id, level));
    return rows;
}

// The callbacks capture this, so a Counters must outlive the manager it feeds and stay at its
// address. Declaring it before the manager makes it the last of the two to be destroyed.
struct Counters {
    std::int32_t passed = 0;
    std::int32_t played = 0;
    UnlockManager::Progress Progress() {
        return {[this] { return passed; }, [this] { return played; }};
    }
};

TEST(UnlockManager, LevelRowsOpenByHighestLevelAndGameRowsByGamesStarted) {
    // The shipped thresholds: x2 at level 5, x4 at 15, banner 3, interstitials 6, multiplier 2,
    // free coins 1, daily bonus 3, lucky wheel 4, card collection 8.
    const auto rows =
        Rows({{1, 5}, {2, 15}, {3, 3}, {4, 6}, {5, 2}, {6, 1}, {7, 3}, {8, 4}, {9, 8}});
    Counters counters;
    UnlockManager unlocks(AssetOf(TableBytes(rows)), counters.Progress());
    EXPECT_FALSE(unlocks.IsInitialized());
    test::LoadTable(unlocks);
    EXPECT_TRUE(unlocks.IsInitialized());

    struct Case {
        std::int32_t passed, played;
        bool x2, x4, banner, interstitial, multiple, freeCoin, dailyBonus, luckyWheel, cards;
    };
    // Rows 1 and 2 go by the level after the last one passed: 13 passed means level 14, still
    // below 15, and 14 passed opens x4. The other rows go by games played: the third game opens
    // the banner and the daily bonus, the eighth the cards.
    const Case cases[] = {
        {0, 0, false, false, false, false, false, false, false, false, false},
        // Three levels passed: level 4 as shown, still below 5.
        {3, 1, false, false, false, false, false, true, false, false, false},
        {4, 2, true, false, false, false, true, true, false, false, false},
        {13, 3, true, false, true, false, true, true, true, false, false},
        {14, 4, true, true, true, false, true, true, true, true, false},
        {14, 7, true, true, true, true, true, true, true, true, false},
        {100, 8, true, true, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "passed " << c.passed << ", played " << c.played);
        counters.passed = c.passed;
        counters.played = c.played;
        EXPECT_EQ(unlocks.IsDoubleCoinUnlocked(), c.x2);
        EXPECT_EQ(unlocks.IsFourCoinUnlocked(), c.x4);
        EXPECT_EQ(unlocks.IsBannerUnlocked(), c.banner);
        EXPECT_EQ(unlocks.IsInterstitialUnlocked(), c.interstitial);
        EXPECT_EQ(unlocks.IsMultipleUnlocked(), c.multiple);
        EXPECT_EQ(unlocks.IsFreeCoinUnlocked(), c.freeCoin);
        EXPECT_EQ(unlocks.IsDailyBonusUnlocked(), c.dailyBonus);
        EXPECT_EQ(unlocks.IsLuckyWheelUnlocked(), c.luckyWheel);
        EXPECT_EQ(unlocks.IsCardCollectUnlocked(), c.cards);
    }
    EXPECT_EQ(unlocks.GetDoubleCoinUnlockLevel(), 5);
    EXPECT_EQ(unlocks.GetFourCoinUnlockLevel(), 15);
    EXPECT_EQ(unlocks.GetCardCollectUnlockLevel(), 8);
    EXPECT_EQ(unlocks.GetFreeCoinUnlockLevel(), 1);
    EXPECT_EQ(unlocks.GetDailyBonusUnlockLevel(), 3);
    EXPECT_EQ(unlocks.GetLuckyWheelUnlockLevel(), 4);
}

TEST(UnlockManager, ZeroOpensAtOnceAndTheFirstRowOfAnIdCounts) {
    Counters counters;
    // With both counters at 0, a threshold of 0 is already met, while row 9 still waits for two
    // games.
    UnlockManager unlocks(AssetOf(TableBytes(Rows({{7, 0}, {1, 0}, {9, 2}}))), counters.Progress());
    test::LoadTable(unlocks);
    EXPECT_TRUE(unlocks.IsDailyBonusUnlocked());
    EXPECT_TRUE(unlocks.IsDoubleCoinUnlocked());
    EXPECT_FALSE(unlocks.IsCardCollectUnlocked());
    // No row of its own: locked.
    EXPECT_FALSE(unlocks.IsBannerUnlocked());
    // A missing row reads as level 0, the same number as a row that is open at once; the unlock
    // query is what tells them apart.
    EXPECT_EQ(unlocks.GetFourCoinUnlockLevel(), 0);
}

TEST(UnlockManager, WithoutTheTableEverythingStaysLockedAndTheModuleStillReports) {
    // Progress far beyond the usual thresholds, so a locked answer can come only from the absent
    // table.
    Counters counters{1000, 1000};
    UnlockManager unlocks(AssetOf(std::nullopt), counters.Progress());
    test::LoadTable(unlocks);
    EXPECT_TRUE(unlocks.IsInitialized());
    EXPECT_FALSE(unlocks.IsDoubleCoinUnlocked());
    EXPECT_FALSE(unlocks.IsLuckyWheelUnlocked());
    EXPECT_EQ(unlocks.GetCardCollectUnlockLevel(), 0);
}

}  // namespace
}  // namespace quillo
