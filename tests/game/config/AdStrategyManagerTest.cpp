/*
 * Tests how the ad settings in force are put together from a table row and a remote object laid
 * over it key by key. A test launches a manager, feeds it remote texts through Fetch and compares
 * a Snapshot of its getters with an expected row plus the changed values. The row and the remote
 * object are chosen separately, so one name's object can lie over another name's row. Change
 * notices arrive deferred, so the fixture counts them in a listener and ChangesSent steps a frame
 * before it reads the count.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "SettingsTestSupport.h"
#include "engine/core/Log.h"
#include "game/config/AdStrategyManager.h"
#include "game/config/rows/ByteWriter.h"
#include "game/config/rows/RecordSchema.h"

namespace quillo {
namespace {

using Values = std::map<std::string, std::string>;

// Turns numbers and flags into text so that one map comparison covers all eleven values and a
// failure prints them by name. The names must match those in the expected rows below.
Values Snapshot(const AdStrategyManager& m) {
    const auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    const auto n = [](auto v) { return std::to_string(v); };
    return {
        {"InterstitialAdGap", n(m.GetInterstitialAdGap())},
        {"DailyExtraRewardAd", n(m.GetDailyExtraRewardAd())},
        {"RewardedAdLoadWaitingTime", n(m.GetRewardedAdLoadWaitingTime())},
        {"InterstitialForOpenApp", b(m.IsInterstitialForOpenApp())},
        {"BannerSupport", b(m.IsBannerSupport())},
        {"InterstitialSupport", b(m.IsInterstitialSupport())},
        {"RewardedAdReloadGap", n(m.GetRewardedAdReloadGap())},
        {"InterstitialAdReloadGap", n(m.GetInterstitialAdReloadGap())},
        {"InterstitialWhenStart", b(m.IsInterstitialWhenStart())},
        {"InterstitialWhenLobbyDialogClick", b(m.IsInterstitialWhenLobbyDialogClick())},
        {"InterstitialWhenEnd", b(m.IsInterstitialWhenEnd())},
    };
}

// The shipped rows "Strategy1" and "Strategy2".
const Values kStrategy1 = {
    {"InterstitialAdGap", "90"},        {"DailyExtraRewardAd", "5"},
    {"RewardedAdLoadWaitingTime", "8"}, {"InterstitialForOpenApp", "true"},
    {"BannerSupport", "true"},          {"InterstitialSupport", "true"},
    {"RewardedAdReloadGap", "5"},       {"InterstitialAdReloadGap", "10"},
    {"InterstitialWhenStart", "false"}, {"InterstitialWhenLobbyDialogClick", "false"},
    {"InterstitialWhenEnd", "true"},
};
// Differs from kStrategy1 in five values: the interstitial gap, the daily extra ads, the open-app
// flag and the two reload gaps. These show which row is in force; the other six cannot tell the
// rows apart.
const Values kStrategy2 = {
    {"InterstitialAdGap", "180"},       {"DailyExtraRewardAd", "3"},
    {"RewardedAdLoadWaitingTime", "8"}, {"InterstitialForOpenApp", "false"},
    {"BannerSupport", "true"},          {"InterstitialSupport", "true"},
    {"RewardedAdReloadGap", "10"},      {"InterstitialAdReloadGap", "20"},
    {"InterstitialWhenStart", "false"}, {"InterstitialWhenLobbyDialogClick", "false"},
    {"InterstitialWhenEnd", "true"},
};

// Works on a copy, so the shared constants stay as they are. at() throws for an unknown name, so a
// misspelt one fails the test instead of adding an entry.
Values With(Values values, const Values& changed) {
    for (const auto& [name, value] : changed) values.at(name) = value;
    return values;
}

class AdStrategyManagerTest : public test::SettingsTest {
protected:
    AdStrategyManagerTest() {
        LumoEventBus::Instance().AddListener<EventID::OnAdStrategyChanged>([this] { ++changes; });
    }

    // Sets both remote texts and rereads them as a fetch would.
    void Fetch(AdStrategyManager& m, std::string strategies, std::string area) {
        // Both texts are replaced on every call, so anything that outlasts a Fetch is what the
        // manager itself has kept.
        remote.strategies = std::move(strategies);
        remote.area = std::move(area);
        m.LoadRemoteStrategies();
    }
    // The step delivers the notices queued so far. The count is then reset, so each call reports
    // only what came since the one before, and a test can also call it just to discard earlier
    // notices.
    int ChangesSent() {
        Step();
        return std::exchange(changes, 0);
    }

    int changes = 0;
};

TEST_F(AdStrategyManagerTest, StartsFromTheStrategy1Row) {
    AdStrategyManager manager(assets.Loader(), &remote);
    EXPECT_EQ(manager.GetMyLaunchDepend(), LaunchDepend::None);
    EXPECT_EQ(manager.GetLaunchDepends(), std::nullopt);
    // With no remote texts, launching leaves the table row in force and sends no change notice.
    EXPECT_EQ(Launch(manager), LaunchDepend::None);
    ASSERT_NE(manager.CurrentRow(), nullptr);
    EXPECT_EQ(manager.CurrentRow()->name(), "Strategy1");
    EXPECT_EQ(Snapshot(manager), kStrategy1);
    EXPECT_EQ(ChangesSent(), 0);
}

TEST_F(AdStrategyManagerTest, EachRemoteKeyChangesOnlyItsOwnValue) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* getter;
        const char* text;
    };
    // Each value differs from the one in the Strategy1 row, so a key that was ignored would show.
    // The 0 also proves that zero counts as a value and not as a missing key.
    const Case cases[] = {
        {"interstitial_ad_gap", 1, "InterstitialAdGap", "1"},
        {"daily_extra_reward_ad", 0, "DailyExtraRewardAd", "0"},
        {"rewarded_ad_load_waiting_time", 30, "RewardedAdLoadWaitingTime", "30"},
        {"interstitial_for_open_app", false, "InterstitialForOpenApp", "false"},
        {"banner_support", false, "BannerSupport", "false"},
        {"interstitial_support", false, "InterstitialSupport", "false"},
        {"rewarded_ad_reload_gap", 60, "RewardedAdReloadGap", "60"},
        {"interstitial_ad_reload_gap", 61, "InterstitialAdReloadGap", "61"},
        {"interstitial_when_start", true, "InterstitialWhenStart", "true"},
        {"interstitial_when_lobby_dialog_click", true, "InterstitialWhenLobbyDialogClick", "true"},
        {"interstitial_when_end", false, "InterstitialWhenEnd", "false"},
    };
    // One manager serves all the cases. A value left over from the case before would break the
    // next comparison, so each new list must replace the old object completely.
    AdStrategyManager manager(assets.Loader(), &remote);
    Launch(manager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The inner pairs each begin with a string, so nlohmann::json makes one object of them;
        // the outer braces make a list holding that object.
        const nlohmann::json list = {{{"name", "Strategy1"}, {c.key, c.value}}};
        Fetch(manager, list.dump(), R"({"AdStrategy": "Strategy1"})");
        EXPECT_EQ(Snapshot(manager), With(kStrategy1, {{c.getter, c.text}}));
    }
}

TEST_F(AdStrategyManagerTest, AnAreaWithoutARemoteListChangesNothing) {
    AdStrategyManager manager(assets.Loader(), &remote);
    Launch(manager);
    for (const char* list : {"", "null"}) {
        SCOPED_TRACE(list);
        // The table does have a Strategy2 row, but with no remote list held, the area's name is
        // not applied even to the row.
        Fetch(manager, list, R"({"AdStrategy": "Strategy2"})");
        EXPECT_EQ(manager.CurrentRow()->name(), "Strategy1");
        EXPECT_EQ(Snapshot(manager), kStrategy1);
    }
    EXPECT_EQ(ChangesSent(), 0);
}

TEST_F(AdStrategyManagerTest, AnEmptyNameSelectsStrategy1) {
    AdStrategyManager manager(assets.Loader(), &remote);
    Launch(manager);
    // Strategy2 stands first in the list, so a choice by position instead of by name would show in
    // the row and in the banner value.
    Fetch(manager, R"([{"name": "Strategy2"}, {"name": "Strategy1", "banner_support": false}])",
          R"({"AdStrategy": ""})");
    EXPECT_EQ(manager.CurrentRow()->name(), "Strategy1");
    EXPECT_EQ(Snapshot(manager), With(kStrategy1, {{"BannerSupport", "false"}}));
    EXPECT_EQ(ChangesSent(), 1);
}

TEST_F(AdStrategyManagerTest, RemoteObjectsOverTheRowOfTheirNameOrStrategy1) {
    AdStrategyManager manager(assets.Loader(), &remote);
    Launch(manager);
    // The null, the object without a name and the number must be passed over without spoiling the
    // rest of the list. Strategy2 appears twice so that the test can tell which one wins.
    const char* list = R"([null, {"banner_support": true}, 7,
                           {"name": "Strategy2", "banner_support": false},
                           {"name": "Custom", "interstitial_ad_gap": 5},
                           {"name": "Strategy2", "interstitial_ad_gap": 1}])";
    Fetch(manager, list, R"({"AdStrategy": "Strategy2"})");
    // The first of the two objects wins: the banner is off, and the gap stays at the row's 180
    // instead of the 1 in the later object.
    EXPECT_EQ(Snapshot(manager), With(kStrategy2, {{"BannerSupport", "false"}}));

    // A name without a table row keeps the row in force.
    Fetch(manager, list, R"({"AdStrategy": "Custom"})");
    EXPECT_EQ(manager.CurrentRow()->name(), "Strategy2");
    // The new object replaces the old one and is not merged with it, so the banner value is back
    // to the row's true.
    EXPECT_EQ(Snapshot(manager), With(kStrategy2, {{"InterstitialAdGap", "5"}}));

    // A name without a remote object keeps the chosen object, over the row of the new name.
    Fetch(manager, list, R"({"AdStrategy": "Strategy1"})");
    // The gap is 5 from the Custom object, not the row's 90, while the other values now come from
    // Strategy1.
    EXPECT_EQ(Snapshot(manager), With(kStrategy1, {{"InterstitialAdGap", "5"}}));
    // Three fetches, two notices: the first two chose an object, the third changed only the row.
    EXPECT_EQ(ChangesSent(), 2);

    // A name found nowhere changes nothing.
    Fetch(manager, list, R"({"AdStrategy": "Nowhere"})");
    EXPECT_EQ(Snapshot(manager), With(kStrategy1, {{"InterstitialAdGap", "5"}}));
    EXPECT_EQ(ChangesSent(), 0);
}

TEST_F(AdStrategyManagerTest, ChoosingARemoteObjectAlwaysSendsTheChange) {
    AdStrategyManager manager(assets.Loader(), &remote);
    Launch(manager);
    const char* list = R"([{"name": "Strategy1", "banner_support": false}])";
    Fetch(manager, list, R"({"AdStrategy": "Strategy1"})");
    EXPECT_EQ(ChangesSent(), 1);
    // The same object again is still a choice.
    manager.SelectStrategy("Strategy1");
    // The first step delivers this event together with the notice from SelectStrategy. The manager
    // answers the event by reading the remote texts again and choosing the same object once more,
    // and that second notice goes out in the step inside ChangesSent. Without the extra Step the
    // count would be one short.
    LumoEventBus::DispatchDeferred<EventID::OnRemoteConfigFetchSucceed>();
    Step();  // the fetch notice is delivered; the change it sends comes a frame later
    EXPECT_EQ(ChangesSent(), 2);
    // Selecting a table row only sends nothing.
    manager.SelectStrategy("Strategy2");
    EXPECT_EQ(ChangesSent(), 0);
    EXPECT_EQ(manager.CurrentRow()->name(), "Strategy2");
}

TEST_F(AdStrategyManagerTest, MalformedTextsKeepTheEarlierChoice) {
    AdStrategyManager manager(assets.Loader(), &remote);
    Launch(manager);
    Fetch(manager, R"([{"name": "Strategy2", "interstitial_ad_gap": 3}])",
          R"({"AdStrategy": "Strategy2"})");
    const Values chosen = With(kStrategy2, {{"InterstitialAdGap", "3"}});
    ASSERT_EQ(Snapshot(manager), chosen);
    // Discards the notice of the first choice, so that the checks below count from zero.
    ChangesSent();

    // A broken list keeps the earlier list, which the area then chooses from again.
    Fetch(manager, "[{\"name\": ", R"({"AdStrategy": "Strategy1"})");
    EXPECT_EQ(manager.CurrentRow()->name(), "Strategy1");
    // The kept list holds only a Strategy2 object. The name Strategy1 therefore moves the row but
    // finds no object, and the gap of 3 now lies over the Strategy1 row without a notice.
    EXPECT_EQ(Snapshot(manager), With(kStrategy1, {{"InterstitialAdGap", "3"}}));
    EXPECT_EQ(ChangesSent(), 0);

    struct Case {
        const char* strategies;
        const char* area;
    };
    // None of these supplies a new list, so the list read earlier stays held and the area text
    // alone is under test. A name read by mistake as Strategy2 would change the row.
    const Case unchanged[] = {
        {"", "{\"AdStrategy\": "},          // area not JSON
        {"", "[\"Strategy2\"]"},            // area not an object
        {"", R"({"AdStrategy": 2})"},       // name not a text
        {"", R"({"Other": "Strategy2"})"},  // no name
        {"", ""},                           // nothing fetched
        {"", "null"},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.area);
        Fetch(manager, c.strategies, c.area);
        EXPECT_EQ(manager.CurrentRow()->name(), "Strategy1");
        EXPECT_EQ(Snapshot(manager), With(kStrategy1, {{"InterstitialAdGap", "3"}}));
    }
    EXPECT_EQ(ChangesSent(), 0);

    // Remote values of the wrong type fall back to the row.
    Fetch(manager, R"([{"name": "Strategy1", "interstitial_ad_gap": "3", "banner_support": 0}])",
          R"({"AdStrategy": "Strategy1"})");
    // The text "3" is not converted to a number and 0 is not taken as false: the gap is the row's
    // 90 and the banner stays on.
    EXPECT_EQ(Snapshot(manager), kStrategy1);
}

TEST_F(AdStrategyManagerTest, ADeeplyNestedTextIsRefusedWithOneWarning) {
    AdStrategyManager manager(assets.Loader(), &remote);
    Launch(manager);
    std::vector<std::string> warnings;
    const auto id = engine::AddLogListener([&](const std::string& message, engine::LogType type) {
        if (type == engine::LogType::Warning) warnings.push_back(message);
    });
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The nesting sits in the strategies text here and in the area text in the next call, so each
    // of the two parses has to refuse it. In the second call the list is valid and names
    // Strategy2, yet the row must not move, because the area's name cannot be read.
    Fetch(manager, R"([{"name": "Strategy2", "interstitial_ad_gap": )" + deep + "}]",
          R"({"AdStrategy": "Strategy2"})");
    Fetch(manager, R"([{"name": "Strategy2"}])", R"({"AdStrategy": )" + deep + "}");
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // listener refers to the local vector.
    engine::RemoveLogListener(id);
    EXPECT_EQ(manager.CurrentRow()->name(), "Strategy1");
    EXPECT_EQ(Snapshot(manager), kStrategy1);
    ASSERT_EQ(warnings.size(), 2u);
    for (const std::string& warning : warnings)
        EXPECT_NE(warning.find("nested too deeply"), std::string::npos) << warning;
}

TEST_F(AdStrategyManagerTest, WithoutAStrategy1RowOnlyRemoteValuesApply) {
    // A table whose one row has another name.
    ByteWriter otherOnly;
    // A table is its row count followed by the rows. The row's values go by position, so they must
    // follow the order of the schema; the 90 is the interstitial gap checked at the end.
    otherOnly.WriteSize(1);
    RecordSchema::Write(
        otherOnly, RecordSchema::Make<AdStrategyRow>(7, std::string("Other"), 8, 90, true, false,
                                                     true, false, 5, true, true, 5, 10));
    for (bool missingTable : {true, false}) {
        SCOPED_TRACE(missingTable);
        // Clears the texts that the first round fetched, so the second round also launches without
        // remote values.
        remote = {};
        if (missingTable)
            assets.overrides["lumora_tbadstrategy"] = std::nullopt;
        else
            assets.overrides["lumora_tbadstrategy"] = otherOnly.Bytes();
        // Built after the override is set, so that it loads the changed table.
        AdStrategyManager manager(assets.Loader(), &remote);
        EXPECT_EQ(Launch(manager), LaunchDepend::None);
        EXPECT_EQ(manager.GetTable() == nullptr, missingTable);
        // A row with another name is not taken as a substitute. With no row in force, numbers read
        // 0 and flags read false.
        EXPECT_EQ(manager.CurrentRow(), nullptr);
        EXPECT_EQ(manager.GetInterstitialAdGap(), 0);
        EXPECT_FALSE(manager.IsBannerSupport());
        EXPECT_FALSE(manager.IsInterstitialSupport());

        Fetch(manager, R"([{"name": "Strategy1", "banner_support": true}])",
              R"({"AdStrategy": "Strategy1"})");
        EXPECT_TRUE(manager.IsBannerSupport());
        // A remote object works without a row under it; keys it lacks still read 0.
        EXPECT_EQ(manager.GetInterstitialAdGap(), 0);
        // The other row is chosen by its name.
        manager.SelectStrategy("Other");
        EXPECT_EQ(manager.GetInterstitialAdGap(), missingTable ? 0 : 90);
    }
}

}  // namespace
}  // namespace quillo
