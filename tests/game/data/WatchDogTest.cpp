/*
 * Runs WatchDogManager against test doubles, from the settings it picks up at launch to what it
 * does with a freeze report. A test may cache a remote config, then builds a manager, starts it,
 * steps the host through time and reads the doubles' counters. Settings come from a table row and
 * are overridden key by key by the cached config, so the cache has to be written before the
 * manager starts. The fixture installs its doubles in process-wide slots and clears them again.
 * One watchdog double can serve several simulated launches, which makes its counters add up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "PersistTestSupport.h"
#include "game/config/AppRestarter.h"
#include "game/config/RandomUtil.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "platform/doubles/AnalyticsDouble.h"
#include "platform/doubles/RestarterDouble.h"
#include "platform/doubles/WatchDogDouble.h"

namespace quillo {
namespace {

using namespace std::chrono;

// The engine log's exception entries while it lives.
class ExceptionLog {
public:
    // The listener captures this, so the object has to stay at its address, and the destructor
    // removes the listener before lines is destroyed.
    ExceptionLog() {
        id_ = engine::AddLogListener([this](const std::string& message, engine::LogType type) {
            if (type == engine::LogType::Exception) lines.push_back(message);
        });
    }
    ~ExceptionLog() { engine::RemoveLogListener(id_); }

    std::vector<std::string> lines;

private:
    engine::LogListenerId id_ = 0;
};

class WatchDogTest : public test::PersistTest {
protected:
    // Member initialisers have run by now, so the doubles exist when they go into the process-wide
    // slots. The destructor undoes the same three settings so that the next test does not inherit
    // them.
    WatchDogTest() {
        AppRestarter::SetRestarter(restarter);
        LaunchContext::Instance().Services().analytics = analytics;
        AnalyticsLogger::enabled = true;
    }
    ~WatchDogTest() override {
        AppRestarter::SetRestarter(nullptr);
        LaunchContext::Instance().Services().analytics = nullptr;
        AnalyticsLogger::enabled = false;
    }

    // The cache the previous launch's fetch left, read by this launch's remote-config start-up.
    void CacheWatchDogConfig(const std::string& text) {
        std::filesystem::create_directories(folder / "Data");
        Lumora::Proto::PRemoteConfigCache cache;
        auto* item = cache.add_config_items();
        item->set_key("WatchDogConfig");
        item->set_value(text);
        engine::EncryptedFile file(folder.Path(), RemoteConfigManager::kPath,
                                   engine::BuildSecrets::RemoteCacheKey);
        ASSERT_TRUE(file.Write(engine::AsBytes(cache.SerializeAsString())).has_value());
        // Dropped after the file is written, so that the new instance reads this text instead of
        // keeping what an earlier case loaded in the same process.
        RemoteConfigManager::ResetInstance();
        int reports = 0;
        RemoteConfigManager::Instance().AsyncInitialize(
            [&](ILaunchModule&, LaunchDepend) { ++reports; });
        // A failed ASSERT leaves this helper but not the calling test, which would go on without
        // the cached config.
        ASSERT_TRUE(test::RunUntil(host, [&] { return reports == 1; }));
    }

    // A launch's watchdog with the row (probability, check interval, timeout).
    std::unique_ptr<WatchDogManager> Launch(int probability, int interval = 2000,
                                            int timeout = 10000) {
        // The row takes timeout, interval, probability, the reverse of this function's parameters.
        // Row 2 holds 1, 1 and 0, so a manager that used it would miss the 2000 and 10000 the
        // tests expect.
        const std::vector rows{RecordSchema::Make<WatchDogRow>(1, timeout, interval, probability),
                               RecordSchema::Make<WatchDogRow>(2, 1, 1, 0)};
        auto manager = std::make_unique<WatchDogManager>(test::AssetOf(test::TableBytes(rows)));
        manager->SetWatchDog(watchDog);
        test::LoadTable(*manager);
        return manager;
    }

    // Seeds the game's generator so that its next Range(0, 99) gives `draw`.
    static void NextDrawWillBe(int draw) {
        // Tries 0, 1, 2 and more draws after one fixed seed until the following draw is the wanted
        // one. If none fits, FAIL marks the test as failed and returns from here.
        for (int skip = 0; skip < 100000; ++skip) {
            RandomUtil::SetSeed(0x5eed);
            for (int i = 0; i < skip; ++i) RandomUtil::Range(0, 99);
            if (RandomUtil::Range(0, 99) != draw) continue;
            // The check above used up the matching draw, so the sequence is replayed up to just
            // before it. Another draw made before StartWatchDog would shift the result.
            RandomUtil::SetSeed(0x5eed);
            for (int i = 0; i < skip; ++i) RandomUtil::Range(0, 99);
            return;
        }
        FAIL() << "no seed draws " << draw;
    }

    // 0.25 is exact in binary, so the step count is exact too: 7 seconds give 28 steps and 2.5
    // seconds give 10.
    void RunSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) host.Step(0.25);
    }

    std::shared_ptr<platform::WatchDogDouble> watchDog =
        std::make_shared<platform::WatchDogDouble>();
    std::shared_ptr<platform::RestarterDouble> restarter =
        std::make_shared<platform::RestarterDouble>();
    // Declared before analytics, whose initialiser uses it.
    platform::InlineExecutor completions;
    std::shared_ptr<platform::AnalyticsDouble> analytics =
        std::make_shared<platform::AnalyticsDouble>(completions);
};

TEST_F(WatchDogTest, TheDrawAgainstTheProbabilityDecidesTheLaunch) {
    // The watchdog runs when the draw is below the probability: with 50, a draw of 49 runs and 50
    // does not. Draws span 0 to 99, so 0 rules out each draw and 100 accepts each.
    const struct {
        int probability, draw;
        bool runs;
    } cases[] = {{50, 0, true},   {50, 49, true}, {50, 50, false},
                 {50, 99, false}, {0, 0, false},  {100, 99, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probability << "% drawing " << c.draw);
        // A fresh double per case, put in place before Launch hands it to the manager; otherwise
        // Started and CreatedWith could still show the previous case.
        watchDog = std::make_shared<platform::WatchDogDouble>();
        auto manager = Launch(c.probability);
        NextDrawWillBe(c.draw);
        manager->StartWatchDog();
        EXPECT_EQ(manager->IsRunning(), c.runs);
        EXPECT_EQ(watchDog->Started(), c.runs);
        EXPECT_EQ(manager->AppliedProbability(), c.probability);
        if (c.runs) {
            ASSERT_TRUE(watchDog->CreatedWith().has_value());
            EXPECT_EQ(watchDog->CreatedWith()->timeoutMs, 10000);
            EXPECT_EQ(watchDog->CreatedWith()->checkIntervalMs, 2000);
        }
        // Only the first start of a launch decides.
        manager->StartWatchDog();
        EXPECT_EQ(manager->IsRunning(), c.runs);
    }
}

TEST_F(WatchDogTest, CachedValuesOverrideTheRowKeyByKeyWithinSaneRanges) {
    // Expected values after clamping: probability to 0 to 100 (250 gives 100), interval to at
    // least 100 (0 gives 100), timeout to 1000 to 600000 (-1 gives 1000). An absent key, or text
    // that is not a JSON object, leaves the row's 0, 2000 and 10000.
    const struct {
        const char* cached;
        int probability, interval, timeout;
    } cases[] = {
        {"", 0, 2000, 10000},
        {R"({"probability":100})", 100, 2000, 10000},
        {R"({"check_interval":500,"timeout_check_duration":4000})", 0, 500, 4000},
        // Values of the wrong type fall back to the row; values out of range are brought in.
        {R"({"probability":"all","check_interval":1.5,"timeout_check_duration":true})", 0, 2000,
         10000},
        {R"({"probability":250,"check_interval":0,"timeout_check_duration":999999999})", 100, 100,
         600000},
        {R"({"probability":-3,"timeout_check_duration":-1})", 0, 2000, 1000},
        {"not json", 0, 2000, 10000},
        {"[100]", 0, 2000, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cached);
        CacheWatchDogConfig(c.cached);
        auto manager = Launch(0);
        manager->StartWatchDog();
        EXPECT_EQ(manager->AppliedProbability(), c.probability);
        EXPECT_EQ(manager->AppliedCheckInterval(), c.interval);
        EXPECT_EQ(manager->AppliedTimeout(), c.timeout);
    }
}

TEST_F(WatchDogTest, OneFreezeReportGivesExactlyOneRestart) {
    CacheWatchDogConfig(R"({"probability":100})");
    // The row says 0, so running at all shows that the cached 100 won; at 100 no draw can fail, so
    // no seeding is needed.
    auto manager = Launch(0);
    EXPECT_EQ(manager->GetLaunchDepends(), std::vector{LaunchDepend::RemoteConfigManager});
    manager->StartWatchDog();
    ASSERT_TRUE(manager->IsRunning());

    // Nothing to report: polls every 2 s and nothing else.
    RunSeconds(7);
    // Polls fall at 2, 4 and 6 seconds of the 7. Heartbeats are far more frequent, over 20 in the
    // 28 steps.
    EXPECT_EQ(watchDog->GetReportCalls(), 3);
    EXPECT_GT(watchDog->Heartbeats(), 20);
    EXPECT_EQ(restarter->Restarts(), 0);

    ExceptionLog exceptions;
    manager->GenerateANROnMainThreadTEST();
    // Six seconds leave room for further polls after the report, so a second restart or event for
    // the same freeze would show in the counts.
    RunSeconds(6);
    EXPECT_EQ(watchDog->ReportsSent(), 1);
    EXPECT_EQ(restarter->Restarts(), 1);
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"WatchDogCatch"});
    EXPECT_EQ(exceptions.lines,
              std::vector<std::string>{platform::WatchDogDouble::kTestFreezeReport});
}

TEST_F(WatchDogTest, AFreezeSoonAfterAWatchDogRestartDoesNotRestartAgain) {
    CacheWatchDogConfig(R"({"probability":100})");
    auto first = Launch(0);
    first->StartWatchDog();
    watchDog->SetReport("frozen");
    // Long enough for one 2-second poll to pick up the report, too short for a second.
    RunSeconds(2.5);
    ASSERT_EQ(restarter->Restarts(), 1);
    first.reset();

    // The restarted run freezes again 30 s later: reported, not restarted.
    wall->Advance(seconds(30));
    // The new manager shares nothing in memory with the first, yet it has to know of the recent
    // restart. The double and the analytics are the same objects, so the totals below include the
    // first run.
    auto second = Launch(0);
    second->StartWatchDog();
    watchDog->SetReport("frozen again");
    RunSeconds(2.5);
    EXPECT_EQ(watchDog->ReportsSent(), 2);
    EXPECT_EQ(analytics->EventNames().size(), 2u);
    EXPECT_EQ(restarter->Restarts(), 1);

    // A run that was not started by a recent watchdog restart restarts as usual.
    wall->Advance(minutes(2));
    auto third = Launch(0);
    third->StartWatchDog();
    watchDog->SetReport("frozen later");
    RunSeconds(2.5);
    EXPECT_EQ(restarter->Restarts(), 2);
}

TEST_F(WatchDogTest, WithoutItsTableTheWatchDogStaysOff) {
    // With a cached probability of 100, the missing table is what keeps the watchdog off: the
    // remote config overrides a row but does not replace it.
    CacheWatchDogConfig(R"({"probability":100})");
    WatchDogManager manager(test::AssetOf(std::nullopt));
    manager.SetWatchDog(watchDog);
    test::LoadTable(manager);
    manager.StartWatchDog();
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(watchDog->Started());
}

}  // namespace
}  // namespace quillo
