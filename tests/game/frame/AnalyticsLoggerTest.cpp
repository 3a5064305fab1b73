/*
 * Drives the static AnalyticsLogger with a recording double in place of the analytics service and
 * checks which events reach it. An event is sent while the static enabled flag is set, with its
 * name cleaned, to the service that LaunchContext holds. The flag and the service slot are shared
 * by the whole process, so the fixture sets them before a test and clears them after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "platform/doubles/AnalyticsDouble.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnalyticsLoggerTest : public ::testing::Test {
protected:
    // Member initialisers run before the constructor body, so service exists when it is put into
    // the launch context.
    AnalyticsLoggerTest() {
        LaunchContext::Instance().Services().analytics = service;
        AnalyticsLogger::enabled = true;
    }
    // The service slot and the flag outlive this object, so leaving them set would let a later
    // test log into this double.
    ~AnalyticsLoggerTest() override {
        AnalyticsLogger::enabled = false;
        LaunchContext::Instance().Services().analytics = nullptr;
    }

    // Declared before service because the double is constructed from it.
    platform::InlineExecutor executor;
    std::shared_ptr<platform::AnalyticsDouble> service =
        std::make_shared<platform::AnalyticsDouble>(executor);
};

TEST_F(AnalyticsLoggerTest, BlanksAndPointsInNamesBecomeUnderscores) {
    struct Case {
        const char* name;
        const char* sent;
    } cases[] = {
        {"Level Start", "Level_Start"},
        {"shop.buy.coins 2", "shop_buy_coins_2"},
        {" .", "__"},
        {"Ad-Load:Failed", "Ad-Load:Failed"},
        {"CoinsNotEnough_Play", "CoinsNotEnough_Play"},
    };
    // Replacement goes character by character without merging, so a blank followed by a point
    // gives two underscores. Hyphens and colons stay as they are.
    for (const Case& c : cases) AnalyticsLogger::LogEvent(c.name);
    EXPECT_THAT(service->EventNames(), ElementsAre("Level_Start", "shop_buy_coins_2", "__",
                                                   "Ad-Load:Failed", "CoinsNotEnough_Play"));
}

TEST_F(AnalyticsLoggerTest, ParametersAreStringsWithTheirKeysUncleaned) {
    AnalyticsLogger::LogEvent("Room Enter", {{"stake per.point", "50"}, {"players", "3"}});
    AnalyticsLogger::LogEvent("Empty", {});

    auto events = service->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Room_Enter");
    ASSERT_EQ(events[0].parameters.size(), 2u);
    // The parameters arrive in key order, so players comes before stake although it was passed
    // second.
    EXPECT_EQ(events[0].parameters[0].name, "players");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "3");
    EXPECT_EQ(events[0].parameters[1].name, "stake per.point");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[1].value), "50");
    EXPECT_EQ(events[1].name, "Empty");
    EXPECT_THAT(events[1].parameters, IsEmpty());
}

TEST_F(AnalyticsLoggerTest, NothingIsSentWhileDisabledNorKeptForLater) {
    AnalyticsLogger::enabled = false;
    AnalyticsLogger::LogEvent("Early");
    AnalyticsLogger::LogEvent("Early With", {{"a", "b"}});
    AnalyticsLogger::LogLevelStart(3);
    // Setting the flag again must not flush the calls made while it was off.
    AnalyticsLogger::enabled = true;
    EXPECT_THAT(service->Events(), IsEmpty());

    AnalyticsLogger::LogEvent("Late");
    EXPECT_THAT(service->EventNames(), ElementsAre("Late"));
}

TEST_F(AnalyticsLoggerTest, CoinAndTimedHooksSendNothing) {
    AnalyticsLogger::LogEarnCoins(500);
    AnalyticsLogger::LogSpendCoins(10000);
    AnalyticsLogger::StartTimedEvent("LoadRewardAd", true);
    AnalyticsLogger::EndTimedEvent("LoadRewardAd", {{"result", "succeed"}});
    EXPECT_THAT(service->Events(), IsEmpty());
}

TEST_F(AnalyticsLoggerTest, LevelEventsUseTheServicesOwnNames) {
    AnalyticsLogger::LogLevelStart(4);
    AnalyticsLogger::LogLevelFailed(4);
    AnalyticsLogger::LogLevelUp(5);
    auto events = service->Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "level_start");
    // level_start carries the level as a string, while level_up below carries it as a 64-bit
    // integer; std::get throws if the type is another one.
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "4");
    // A failed level goes out as level_end with success set to 0.
    EXPECT_EQ(events[1].name, "level_end");
    EXPECT_EQ(events[1].parameters[1].name, "success");
    EXPECT_EQ(std::get<std::int64_t>(events[1].parameters[1].value), 0);
    EXPECT_EQ(events[2].name, "level_up");
    EXPECT_EQ(std::get<std::int64_t>(events[2].parameters[0].value), 5);
}

}  // namespace
}  // namespace quillo::test
