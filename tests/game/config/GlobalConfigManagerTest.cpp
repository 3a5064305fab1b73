/*
 * Checks how the global settings combine two sources: a row of the shipped table and a remote JSON
 * text whose keys override single values. Most tests launch a manager, swap the remote text,
 * reload, and compare a snapshot of the getters with the row's values plus the expected changes.
 * Three outcomes must be kept apart: a usable key wins, an unusable value or a text that is no
 * object falls back to the row, and a text that does not parse leaves the earlier remote values in
 * force. The last tests cover the fetch event, a missing table and the end of the listener's life.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/config/GlobalConfigManager.h"
#include "SettingsTestSupport.h"

namespace quillo {
namespace {

using Values = std::map<std::string, std::string>;

// Turns the settings into text under their names, so that one map comparison shows the expected
// change and also a side effect on a neighbouring setting.
Values Snapshot(const GlobalConfigManager& m) {
    const auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    // Generic because the getters differ in integer width: the card end date must hold
    // 5000000000000, which 32 bits cannot.
    const auto n = [](auto v) { return std::to_string(v); };
    return {
        {"FreeRewardRefreshTime", n(m.GetFreeRewardRefreshTime())},
        {"DailyAdLuckyWheel", n(m.GetDailyAdLuckyWheel())},
        {"DailyAdDailyBonus", n(m.GetDailyAdDailyBonus())},
        {"DailyMultipleFrequency", n(m.GetDailyMultipleFrequency())},
        {"AutoPopInAppReview10", b(m.GetAutoPopInAppReview10())},
        {"AutoPopInAppReview30", b(m.GetAutoPopInAppReview30())},
        {"AutoPopInAppReview50", b(m.GetAutoPopInAppReview50())},
        {"NewbieGameProtectCount", n(m.GetNewbieGameProtectCount())},
        {"FirstOpenAdGap", n(m.GetFirstOpenAdGap())},
        {"LowInterstitialUnit", b(m.IsLowInterstitialUnit())},
        {"MiddleInterstitialUnit", b(m.IsMiddleInterstitialUnit())},
        {"CardCollectVersion", m.GetCardCollectVersion()},
        {"CardCollectEndDate", n(m.GetCardCollectEndDate())},
        {"CardPackFromGameEveryday", n(m.GetCardPackFromGameEveryday())},
        {"NotificationSupport", b(m.GetNotificationSupport())},
        {"TableCardCollectVersion", m.GetTableCardCollectVersion()},
        {"TableCardCollectEndDate", n(m.GetTableCardCollectEndDate())},
    };
}

class GlobalConfigManagerTest : public test::SettingsTest {
protected:
    // The values of the shipped table's row.
    Values RowValues(const GlobalConfigManager& m) {
        // The two date entries both come from the table getter. They prove that the effective date
        // equals the table's, not that the date itself is right.
        return {
            {"FreeRewardRefreshTime", "10800"},
            {"DailyAdLuckyWheel", "3"},
            {"DailyAdDailyBonus", "2"},
            {"DailyMultipleFrequency", "5"},
            {"AutoPopInAppReview10", "true"},
            {"AutoPopInAppReview30", "true"},
            {"AutoPopInAppReview50", "true"},
            {"NewbieGameProtectCount", "5"},
            {"FirstOpenAdGap", "300"},
            {"LowInterstitialUnit", "true"},
            {"MiddleInterstitialUnit", "false"},
            {"CardCollectVersion", "1.0"},
            {"CardCollectEndDate", std::to_string(m.GetTableCardCollectEndDate())},
            {"CardPackFromGameEveryday", "3"},
            {"NotificationSupport", "true"},
            {"TableCardCollectVersion", "1.0"},
            {"TableCardCollectEndDate", std::to_string(m.GetTableCardCollectEndDate())},
        };
    }

    // Rereads directly, without the fetch event, so the new values can be checked at once.
    void Reload(GlobalConfigManager& m, std::string text) {
        remote.global = std::move(text);
        m.ReloadRemoteConfig();
    }
};

TEST_F(GlobalConfigManagerTest, ReportsAsModuleThreeAndReadsTheRowBeforeAnyFetch) {
    GlobalConfigManager manager(assets.Loader(), &remote);
    EXPECT_EQ(manager.GetMyLaunchDepend(), LaunchDepend::GlobalConfigManager);
    EXPECT_EQ(manager.GetLaunchDepends(), std::nullopt);
    EXPECT_EQ(Launch(manager), LaunchDepend::GlobalConfigManager);
    // RowValues takes its date from the manager, so without this check a date that failed to load
    // would compare as 0 with 0 and pass.
    EXPECT_NE(manager.GetTableCardCollectEndDate(), 0);
    EXPECT_EQ(Snapshot(manager), RowValues(manager));
}

TEST_F(GlobalConfigManagerTest, EachRemoteKeyChangesOnlyItsOwnValue) {
    struct Case {
        const char* key;
        nlohmann::json value;
        Values changed;
    };
    // Each value differs from the row's, or the override could not be seen: the wheel count goes
    // from 3 to 9, for example. Zero, -1 and false count as real values and do not mean "not set".
    // The interstitial word is the one key here that drives two settings.
    const Case cases[] = {
        {"free_reward_refresh_time", 60, {{"FreeRewardRefreshTime", "60"}}},
        {"daily_ad_lucky_wheel", 9, {{"DailyAdLuckyWheel", "9"}}},
        {"daily_ad_daily_bonus", 0, {{"DailyAdDailyBonus", "0"}}},
        {"daily_multiple_frequency", 7, {{"DailyMultipleFrequency", "7"}}},
        {"auto_pop_in_app_review_10", false, {{"AutoPopInAppReview10", "false"}}},
        {"auto_pop_in_app_review_30", false, {{"AutoPopInAppReview30", "false"}}},
        {"auto_pop_in_app_review_50", false, {{"AutoPopInAppReview50", "false"}}},
        {"newbie_game_protect_count", 11, {{"NewbieGameProtectCount", "11"}}},
        {"first_open_ad_gap", -1, {{"FirstOpenAdGap", "-1"}}},
        {"admob_interstitial_unit",
         "Middle",
         {{"LowInterstitialUnit", "false"}, {"MiddleInterstitialUnit", "true"}}},
        // The table-only twin keeps the row's text.
        {"card_collect_version1", "2.3", {{"CardCollectVersion", "2.3"}}},
        {"card_collect_end_date_binary1", 5000000000000, {{"CardCollectEndDate", "5000000000000"}}},
        {"card_pack_from_game_everyday", 13, {{"CardPackFromGameEveryday", "13"}}},
        {"notification_support", false, {{"NotificationSupport", "false"}}},
    };
    GlobalConfigManager manager(assets.Loader(), &remote);
    Launch(manager);
    // One manager runs through the cases. Each text holds a single key, so the key of the case
    // before must drop back to the row, which shows that a reload replaces the remote values
    // instead of merging them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Reload(manager, nlohmann::json{{c.key, c.value}}.dump());
        Values expected = RowValues(manager);
        // A misspelt name makes at() throw, where operator[] would quietly add an entry.
        for (const auto& [name, value] : c.changed) expected.at(name) = value;
        EXPECT_EQ(Snapshot(manager), expected);
    }
}

TEST_F(GlobalConfigManagerTest, InterstitialUnitWordsIgnoreLetterCase) {
    struct Case {
        const char* unit;
        bool low, middle;
    };
    // The word is searched for within the text, so "low-middle" sets both flags. The row has the
    // low flag on, so the false results for "" and "high" show that a remote string without either
    // word still overrides the row.
    const Case cases[] = {{"LOW", true, false},       {"lOw_unit", true, false},
                          {"low-middle", true, true}, {"MIDDLE", false, true},
                          {"", false, false},         {"high", false, false}};
    GlobalConfigManager manager(assets.Loader(), &remote);
    Launch(manager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Reload(manager, nlohmann::json{{"admob_interstitial_unit", c.unit}}.dump());
        EXPECT_EQ(manager.IsLowInterstitialUnit(), c.low);
        EXPECT_EQ(manager.IsMiddleInterstitialUnit(), c.middle);
    }
}

TEST_F(GlobalConfigManagerTest, MalformedOrEmptyTextsKeepTheEarlierValues) {
    GlobalConfigManager manager(assets.Loader(), &remote);
    Launch(manager);
    // Both values differ from the row's 300 and 3, so a fall back to the row would not go
    // unnoticed.
    Reload(manager, R"({"first_open_ad_gap": 7, "daily_ad_lucky_wheel": 1})");
    for (const char* text : {"{\"first_open_ad_gap\": ", "not json", ""}) {
        SCOPED_TRACE(text);
        Reload(manager, text);
        EXPECT_EQ(manager.GetFirstOpenAdGap(), 7);
        EXPECT_EQ(manager.GetDailyAdLuckyWheel(), 1);
    }
}

TEST_F(GlobalConfigManagerTest, UnusableRemoteValuesFallBackToTheRow) {
    GlobalConfigManager manager(assets.Loader(), &remote);
    Launch(manager);
    // Values of the wrong JSON type or beyond the range of their setting.
    Reload(manager, R"({"first_open_ad_gap": "7", "notification_support": 0,
                        "daily_ad_lucky_wheel": 3.5, "free_reward_refresh_time": 4294967296,
                        "card_collect_version1": 2, "auto_pop_in_app_review_10": null,
                        "card_collect_end_date_binary1": 18446744073709551615})");
    // The object itself is valid, so each key is judged alone. 4294967296 is 2^32, one past an
    // unsigned 32-bit value, and 18446744073709551615 is 2^64 - 1, past a signed 64-bit one. A
    // quoted 7, a 0 for a flag and 3.5 for a count are refused rather than converted.
    EXPECT_EQ(Snapshot(manager), RowValues(manager));

    // JSON that is not an object, and the JSON null, leave no remote object.
    for (const char* text : {"[1, 2]", "42", "\"text\"", "null"}) {
        SCOPED_TRACE(text);
        // Start from a remote 7 each time. These texts parse, so unlike malformed ones they
        // replace the remote values, and the gap returns from 7 to the row's 300.
        Reload(manager, R"({"first_open_ad_gap": 7})");
        ASSERT_EQ(manager.GetFirstOpenAdGap(), 7);
        Reload(manager, text);
        EXPECT_EQ(Snapshot(manager), RowValues(manager));
    }
}

TEST_F(GlobalConfigManagerTest, AFetchNoticeRereadsTheRemoteText) {
    GlobalConfigManager manager(assets.Loader(), &remote);
    Launch(manager);
    remote.global = R"({"newbie_game_protect_count": 2})";
    // A changed source has no effect until it is reread.
    EXPECT_EQ(manager.GetNewbieGameProtectCount(), 5);
    LumoEventBus::DispatchDeferred<EventID::OnRemoteConfigFetchSucceed>();
    Step();
    EXPECT_EQ(manager.GetNewbieGameProtectCount(), 2);
}

TEST_F(GlobalConfigManagerTest, RemoteValuesAtCreationAndWithoutATable) {
    remote.global = R"({"first_open_ad_gap": 9})";
    // No table at all: a remote key still works, while settings with no remote key read as 0,
    // false or empty text.
    assets.overrides["lumora_tbglobal"] = std::nullopt;
    GlobalConfigManager manager(assets.Loader(), &remote);
    EXPECT_EQ(Launch(manager), LaunchDepend::GlobalConfigManager);
    EXPECT_EQ(manager.GetTable(), nullptr);
    EXPECT_EQ(manager.GetFirstOpenAdGap(), 9);
    EXPECT_EQ(manager.GetFreeRewardRefreshTime(), 0);
    EXPECT_FALSE(manager.GetNotificationSupport());
    EXPECT_EQ(manager.GetCardCollectVersion(), "");
    EXPECT_EQ(manager.GetTableCardCollectEndDate(), 0);
}

TEST_F(GlobalConfigManagerTest, ADestroyedManagerNoLongerListens) {
    {
        GlobalConfigManager manager(assets.Loader(), &remote);
        // The manager listens from construction on, before any launch. The bus outlives it, so an
        // entry left behind would lead the next notice to a destroyed object.
        EXPECT_EQ(LumoEventBus::Instance().ListenerCount(EventID::OnRemoteConfigFetchSucceed), 1);
    }
    EXPECT_EQ(LumoEventBus::Instance().ListenerCount(EventID::OnRemoteConfigFetchSucceed), 0);
}

}  // namespace
}  // namespace quillo
