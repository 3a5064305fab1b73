// Paid-revenue reporting of the ad units.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include "AdsTestSupport.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;

// The wall clock of AdsTest reads 2022-01-08 12:00 local time.
constexpr const char* kToday = "20220108";

class RevenueTest : public AdsTest {
protected:
    // Amounts are in millionths of a currency unit, so 4000 stands for 0.004. The call goes
    // straight to the unit's paid handler, without loading or showing an ad.
    void Pay(std::int64_t micros, std::optional<std::string> currency = "USD") {
        InterstitialAdUnit::GetUnit(InterstitialUnit::Middle)
            ->OnAdPaid(platform::AdValue{micros, std::move(currency)});
    }
    std::string Stored(std::string_view key) { return preferences->GetString(key); }
    // (name, value, currency) of every revenue event, in order.
    struct Revenue {
        // The defaults set while collecting are -1 for the value and "?" for the currency. An
        // event without a value is left out, and a missing currency parameter can be told from an
        // empty one.
        std::string name;
        double value;
        std::string currency;
    };
    std::vector<Revenue> RevenueEvents(std::string_view only = {}) {
        std::vector<Revenue> out;
        for (const auto& e : analytics->Events()) {
            if (!only.empty() && e.name != only) continue;
            Revenue r{e.name, -1, "?"};
            for (const auto& p : e.parameters) {
                // std::get throws if the parameter holds another type, so a value sent as text
                // would fail the test and not slip through.
                if (p.name == "value") r.value = std::get<double>(p.value);
                if (p.name == "currency") r.currency = std::get<std::string>(p.value);
            }
            if (r.value >= 0) out.push_back(r);
        }
        return out;
    }
    static AdsLTVThresholdConfingWrapper Thresholds(std::vector<AdsLTVThresholdConfig> entries) {
        return AdsLTVThresholdConfingWrapper{std::move(entries)};
    }
};

// The total goes 0.004, 0.008, 0.011. Only the third payment passes 0.01; then the whole 0.011 is
// sent and the store goes back to 0, with no 0.001 carried over. Every payment also sends its own
// impression event.
TEST_F(RevenueTest, RunningTotalIsReportedInStepsOfOneCent) {
    Pay(4000);
    EXPECT_EQ(Stored(AdUnit::kTotalRevenueKey), "0.004");
    Pay(4000);
    EXPECT_EQ(Stored(AdUnit::kTotalRevenueKey), "0.008");
    EXPECT_TRUE(RevenueEvents("Total_Ads_Revenue_001").empty());
    Pay(3000);
    EXPECT_EQ(Stored(AdUnit::kTotalRevenueKey), "0");
    auto totals = RevenueEvents("Total_Ads_Revenue_001");
    ASSERT_EQ(totals.size(), 1u);
    // The total is summed up over several payments and read back from text in between, so a tiny
    // rounding difference is allowed.
    EXPECT_NEAR(totals[0].value, 0.011, 1e-12);
    EXPECT_EQ(totals[0].currency, "USD");
    auto impressions = RevenueEvents("Ad_Impression_Revenue");
    ASSERT_EQ(impressions.size(), 3u);
    EXPECT_DOUBLE_EQ(impressions[0].value, 0.004);
    EXPECT_DOUBLE_EQ(impressions[2].value, 0.003);
}

TEST_F(RevenueTest, WithAnalyticsOffTheTotalIsStillClearedAndNothingIsSent) {
    AnalyticsLogger::enabled = false;
    preferences->SetString(AdUnit::kTotalRevenueKey, "not a number");
    Pay(2000);
    EXPECT_EQ(Stored(AdUnit::kTotalRevenueKey), "0.002") << "unreadable counts as 0";
    // 0.002 and 0.009 make 0.011, which passes the one-cent step: the total is cleared although no
    // event goes out.
    Pay(9000);
    EXPECT_EQ(Stored(AdUnit::kTotalRevenueKey), "0");
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(RevenueTest, DayThresholdsCrossedInOneImpressionAreLoggedInAscendingOrder) {
    // The thresholds are given highest first, so the ascending order expected below has to come
    // from the code under test.
    environment->ltvThresholds = Thresholds({{1.0, "LTV_Day_1"}, {0.5, "LTV_Day_05"}});
    // The stored form is the day, a bar and the amount. 0.4 plus the 0.8 paid next gives 1.2,
    // which passes both 0.5 and 1.0 at once.
    preferences->SetString(AdUnit::kDailyRevenueKey, std::string(kToday) + "|0.4");
    Pay(800000, std::nullopt);
    EXPECT_EQ(Stored(AdUnit::kDailyRevenueKey), std::string(kToday) + "|1.2");
    auto crossed = RevenueEvents();
    std::vector<std::string> names;
    for (const auto& r : crossed) {
        if (r.name.starts_with("LTV_")) names.push_back(r.name + "=" + std::to_string(r.value));
    }
    // Each event carries its threshold as the value, not the day's total of 1.2.
    EXPECT_THAT(names, ElementsAre("LTV_Day_05=0.500000", "LTV_Day_1=1.000000"));
    EXPECT_EQ(crossed.front().currency, "") << "a missing currency is sent empty";
    // Already above both: nothing more is crossed.
    Pay(100000);
    EXPECT_EQ(RevenueEvents("LTV_Day_05").size() + RevenueEvents("LTV_Day_1").size(), 2u);
    EXPECT_EQ(Stored(AdUnit::kDailyRevenueKey), std::string(kToday) + "|1.3");
}

// Yesterday's 0.45 must not count: with it, 0.1 more would make 0.55 and pass the threshold of
// 0.5. A stored text that does not have the expected form is dropped the same way, and the day
// starts at 0.1.
TEST_F(RevenueTest, ANewDayStartsTheDaysTotalAgain) {
    environment->ltvThresholds = Thresholds({{0.5, "LTV_Day_05"}});
    preferences->SetString(AdUnit::kDailyRevenueKey, "20220107|0.45");
    Pay(100000);
    EXPECT_EQ(Stored(AdUnit::kDailyRevenueKey), std::string(kToday) + "|0.1");
    EXPECT_TRUE(RevenueEvents("LTV_Day_05").empty());
    preferences->SetString(AdUnit::kDailyRevenueKey, "garbage|0.45|x");
    Pay(100000);
    EXPECT_EQ(Stored(AdUnit::kDailyRevenueKey), std::string(kToday) + "|0.1");
}

// Thresholds that were not set and a set but empty list behave alike: the daily key is not even
// created.
TEST_F(RevenueTest, WithoutThresholdsTheDaysTotalIsNotKept) {
    Pay(5000);
    EXPECT_FALSE(preferences->HasKey(AdUnit::kDailyRevenueKey));
    environment->ltvThresholds = Thresholds({});
    Pay(5000);
    EXPECT_FALSE(preferences->HasKey(AdUnit::kDailyRevenueKey));
}

TEST_F(RevenueTest, PaidEventsOfShownAdsReachTheReportFromTheMainThread) {
    // The ads double pays this value when an ad is shown, so here the payment takes the path
    // through the rewarded unit and not the direct call of Pay.
    ads->SetPaidValue(platform::AdValue{7000, "EUR"});
    LoadRewardedVideo();
    rewarded->ShowRewardAd(RewardedScene::FreeCoin, nullptr, nullptr, nullptr);
    // The steps let the paid event reach the main thread, where the report is made.
    Step(3);
    auto impressions = RevenueEvents("Ad_Impression_Revenue");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_DOUBLE_EQ(impressions[0].value, 0.007);
    EXPECT_EQ(impressions[0].currency, "EUR");
    // The stored total is a bare number, so the currency appears only in the event.
    EXPECT_EQ(Stored(AdUnit::kTotalRevenueKey), "0.007");
}

}  // namespace
}  // namespace quillo::test
