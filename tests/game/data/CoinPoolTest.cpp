#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "PersistTestSupport.h"
#include "game/data/CoinPoolManager.h"

namespace quillo {
namespace {

class CoinPoolTest : public test::PersistTest {
protected:
    CoinPoolManager Pool() {
        return CoinPoolManager({[this] { return played; }, [this] { return protect; }});
    }

    std::int32_t played = 0;
    std::int32_t protect = 5;
};

TEST_F(CoinPoolTest, PaymentsCountOnlyOnceTheProtectedGamesAreBehind) {
    UserCacheData& cache = LoadUserCache();
    CoinPoolManager pool = Pool();
    played = 4;
    pool.AddToCoinPool(3000);
    pool.TakeFromCoinPool(1000);
    EXPECT_EQ(cache.GetCoinPool(), 0);

    played = 5;
    pool.AddToCoinPool(3000);
    pool.TakeFromCoinPool(1000);
    EXPECT_EQ(cache.GetCoinPool(), 2000);
    // A protection count raised remotely later protects again.
    protect = 6;
    pool.AddToCoinPool(3000);
    EXPECT_EQ(cache.GetCoinPool(), 2000);

    EXPECT_EQ(RestartUserCache().GetCoinPool(), 2000);
}

TEST_F(CoinPoolTest, WinningsBeyondThePaymentsDriveThePoolNegative) {
    UserCacheData& cache = LoadUserCache();
    played = 10;
    CoinPoolManager pool = Pool();
    pool.AddToCoinPool(500);
    pool.TakeFromCoinPool(2500);
    EXPECT_EQ(cache.GetCoinPool(), -2000);
    EXPECT_EQ(pool.GetCoinPoolPercent(), 0);
    EXPECT_EQ(pool.GetCoinPoolEmptyPercent(), 100);
}

TEST_F(CoinPoolTest, PercentIsOnePerFourThousandCoinsWithinZeroAndHundred) {
    UserCacheData& cache = LoadUserCache();
    CoinPoolManager pool = Pool();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t coins;
        std::int32_t percent;
    } cases[] = {{0, 0},       {3999, 0},     {4000, 1},   {10000, 2}, {200000, 50},
                 {399999, 99}, {400000, 100}, {kMax, 100}, {-kMax, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        cache.SubtractCoinPool(cache.GetCoinPool());
        cache.AddCoinPool(c.coins);
        EXPECT_EQ(pool.GetCoinPoolPercent(), c.percent);
    }
}

TEST_F(CoinPoolTest, ThePoolStopsAtTheEdgesOfSixtyFourBits) {
    UserCacheData& cache = LoadUserCache();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    cache.AddCoinPool(kMax);
    cache.AddCoinPool(kMax);
    EXPECT_EQ(cache.GetCoinPool(), kMax);
    cache.SubtractCoinPool(kMax);
    cache.SubtractCoinPool(kMax);
    cache.SubtractCoinPool(kMax);
    EXPECT_EQ(cache.GetCoinPool(), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace quillo
