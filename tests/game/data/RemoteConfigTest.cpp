/*
 * Drives the remote settings manager against a test double of the service and checks what a fetch
 * leaves in memory, in the encrypted cache file and on the event bus. A test puts values on the
 * shared double, starts a manager with Launch, fetches, then reads the getters and the file. The
 * double and the data folder stay the same within a test, so launching again over them plays the
 * app's next run. A value must be on the double before the fetch that should bring it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PersistTestSupport.h"
#include "game/config/GlobalConfigManager.h"
#include "platform/doubles/RemoteConfigDouble.h"

namespace quillo {
namespace {

using platform::AnswerTiming;
using platform::FetchOutcome;
using platform::FetchResult;

class RemoteConfigTest : public test::PersistTest {
protected:
    RemoteConfigTest() {
        // The base constructor clears the bus, so the listener has to be added here, after it. The
        // callback reads the cache file during the event, which shows whether the save came before
        // the notification.
        fetchListener =
            LumoEventBus::Instance().AddListener<EventID::OnRemoteConfigFetchSucceed>([this] {
                ++events;
                watchDogOnDiskAtEvent = CachedOnDisk("WatchDogConfig");
            });
    }

    // One launch: a manager through its start-up, over the file as it is.
    std::unique_ptr<RemoteConfigManager> Launch() {
        // Not the singleton: what passes from one launch to the next is the cache file and the
        // shared service.
        auto manager = std::make_unique<RemoteConfigManager>();
        manager->SetService(service);
        int reports = 0;
        manager->AsyncInitialize([&](ILaunchModule&, LaunchDepend id) {
            EXPECT_EQ(id, LaunchDepend::RemoteConfigManager);
            ++reports;
        });
        EXPECT_TRUE(test::RunUntil(host, [&] { return reports == 1; }));
        return manager;
    }

    void FetchAndSettle(RemoteConfigManager& manager) {
        // Counted before Fetch, so an answer that arrives inside that call still ends the wait.
        const int before = events;
        manager.Fetch();
        test::RunUntil(host, [&] { return events > before; });
        Step(2);
    }

    Lumora::Proto::PRemoteConfigCache CacheOnDisk() const {
        engine::EncryptedFile file(folder.Path(), RemoteConfigManager::kPath,
                                   engine::BuildSecrets::RemoteCacheKey);
        Lumora::Proto::PRemoteConfigCache cache;
        // A file that does not read gives an empty message, not a test failure, so the event
        // listener can call this before anything was saved.
        if (auto bytes = file.Read())
            cache.ParseFromArray(bytes->data(), static_cast<int>(bytes->size()));
        return cache;
    }

    std::string CachedOnDisk(std::string_view key) const {
        const auto cache = CacheOnDisk();
        for (const auto& item : cache.config_items())
            if (item.key() == key) return item.value();
        // Differs from the empty string, which is a legal cached value: an absent key and a key
        // with an empty text must not look the same.
        return "<none>";
    }

    // Must stay declared above the service, whose initializer takes it: members are built in
    // declaration order.
    platform::InlineExecutor completions;
    std::shared_ptr<platform::RemoteConfigDouble> service =
        std::make_shared<platform::RemoteConfigDouble>(completions);
    int events = 0;
    std::string watchDogOnDiskAtEvent;
    std::shared_ptr<IEventListener> fetchListener;
};

TEST_F(RemoteConfigTest, EachLaunchStartsFromTheValuesOfTheLastSuccessfulFetch) {
    // First launch, no network yet: table defaults and an empty cache.
    auto first = Launch();
    EXPECT_EQ(first->GetCachedWatchDogConfig(), "");
    EXPECT_EQ(first->GetGlobalConfig(), "");
    EXPECT_EQ(first->GetAdStrategyConfig(), "");
    EXPECT_EQ(first->GetUpgradeConfig(), std::nullopt);
    EXPECT_EQ(first->GetGameDataAutoBackupIntervalMinutes(), 720);
    EXPECT_FALSE(std::filesystem::exists(folder / RemoteConfigManager::kPath));

    service->SetServerValue("WatchDogConfig", R"({"probability":100})");
    service->SetServerValue("UtmSourceConfig", R"({"google":"ads"})");
    service->SetServerValue("GlobalConfig", R"({"first_open_ad_gap":5})");
    service->SetServerValue("UpgradeConfig", "2.0");
    service->SetServerValue("GameDataAutoBackupIntervalMinutes", "30");
    service->FetchAnswers().SetTiming(AnswerTiming::Worker());
    FetchAndSettle(*first);
    EXPECT_EQ(service->LastCacheExpiry(), std::chrono::seconds(0));
    EXPECT_EQ(service->ActivateCount(), 1);
    EXPECT_TRUE(first->IsFetched());
    EXPECT_EQ(first->GetGlobalConfig(), R"({"first_open_ad_gap":5})");
    EXPECT_EQ(first->GetUpgradeConfig(), "2.0");
    EXPECT_EQ(first->GetGameDataAutoBackupIntervalMinutes(), 30);
    // The cache file already held the new text when the event's listeners ran.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(watchDogOnDiskAtEvent, R"({"probability":100})");

    // Second launch: the cached texts are there before its own fetch; an empty watchdog text
    // keeps the cached one, an empty install-source text replaces it.
    auto second = Launch();
    EXPECT_EQ(second->GetCachedWatchDogConfig(), R"({"probability":100})");
    EXPECT_EQ(second->GetCachedUtmSourceConfig(), R"({"google":"ads"})");
    service->SetServerValue("WatchDogConfig", "");
    service->SetServerValue("UtmSourceConfig", "");
    FetchAndSettle(*second);
    EXPECT_EQ(second->GetCachedWatchDogConfig(), R"({"probability":100})");
    EXPECT_EQ(second->GetCachedUtmSourceConfig(), "");

    // Third launch: keys the server no longer has keep their cached texts.
    auto third = Launch();
    // Setting WatchDogConfig again leaves UtmSourceConfig as the one key gone. Over the three
    // fetches the watchdog text is probability 100, still probability 100, then the timeout text;
    // the install source is google, empty, still empty.
    service->RemoveServerValue("WatchDogConfig");
    service->RemoveServerValue("UtmSourceConfig");
    service->SetServerValue("WatchDogConfig", R"({"timeout_check_duration":3000})");
    FetchAndSettle(*third);

    const auto onDisk = CacheOnDisk();
    // Three fetches have saved by now, so a key's item is replaced, not appended. The global,
    // upgrade and backup interval values were fetched too but are not kept in this file.
    ASSERT_EQ(onDisk.config_items_size(), 2) << "one item per key";
    EXPECT_EQ(onDisk.config_items(0).key(), "WatchDogConfig");
    EXPECT_EQ(onDisk.config_items(0).value(), R"({"timeout_check_duration":3000})");
    EXPECT_EQ(onDisk.config_items(1).key(), "UtmSourceConfig");
    EXPECT_EQ(onDisk.config_items(1).value(), "");
}

TEST_F(RemoteConfigTest, AFailedFetchChangesNothing) {
    const struct {
        const char* what;
        FetchResult result;
        std::optional<platform::FetchInfo> info;
    } cases[] = {
        {"cancelled", {FetchOutcome::Cancelled, ""}, platform::FetchInfo{}},
        {"error", {FetchOutcome::Error, "offline"}, platform::FetchInfo{}},
        {"not a success",
         {FetchOutcome::Ok, ""},
         platform::FetchInfo{platform::LastFetchStatus::Failure}},
        {"no fetch information", {FetchOutcome::Ok, ""}, std::nullopt},
    };
    // Real values wait on the server, so the empty getters below mean that nothing was taken over,
    // not that there was nothing to take.
    service->SetServerValue("WatchDogConfig", R"({"probability":1})");
    service->SetServerValue("GlobalConfig", R"({"first_open_ad_gap":5})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto manager = Launch();
        service->SetFetchResult(c.result);
        service->SetInfoAfterOkFetch(c.info);
        manager->Fetch();
        // No event is expected, so FetchAndSettle would wait for nothing; a fixed number of frames
        // gives the answer time to arrive.
        Step(3);
        EXPECT_FALSE(manager->IsFetched());
        EXPECT_EQ(manager->GetGlobalConfig(), "");
        EXPECT_EQ(manager->GetWatchDogConfig(), std::nullopt);
        EXPECT_EQ(manager->GetCachedWatchDogConfig(), "");
        EXPECT_EQ(service->ActivateCount(), 0);
    }
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / RemoteConfigManager::kPath));
}

TEST_F(RemoteConfigTest, AnUnusableCacheFileReadsAsEmptyAndIsReplacedByTheNextFetch) {
    std::filesystem::create_directories(folder / "Data");
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
    test::WriteBytes(folder / RemoteConfigManager::kPath, garbage);
    auto manager = Launch();
    EXPECT_EQ(manager->GetCachedWatchDogConfig(), "");

    service->SetServerValue("WatchDogConfig", R"({"probability":7})");
    FetchAndSettle(*manager);
    EXPECT_EQ(CachedOnDisk("WatchDogConfig"), R"({"probability":7})");
}

TEST_F(RemoteConfigTest, RevenueThresholdsAreReadEvenBeforeTheFetch) {
    auto manager = Launch();
    EXPECT_EQ(manager->GetAdsLTVThreshold(), std::nullopt);

    // Sets the active value with no fetch. The getter reads it at the next call, so it must not
    // depend on IsFetched.
    service->SetActiveValue("AdsLTVThreshold",
                            R"({"adsLTVThresholdConfigs":[{"threshold":0.5,"name":"LTV_0_5"}]})");
    const auto wrapper = manager->GetAdsLTVThreshold();
    ASSERT_TRUE(wrapper.has_value());
    ASSERT_EQ(wrapper->adsLTVThresholdConfigs.size(), 1u);
    EXPECT_EQ(wrapper->adsLTVThresholdConfigs[0].threshold, 0.5);
    EXPECT_EQ(wrapper->adsLTVThresholdConfigs[0].name, "LTV_0_5");

    service->SetActiveValue("AdsLTVThreshold", R"({"adsLTVThresholdConfigs":[{"name":null}]})");
    ASSERT_TRUE(manager->GetAdsLTVThreshold().has_value());
    EXPECT_EQ(manager->GetAdsLTVThreshold()->adsLTVThresholdConfigs[0].threshold, 0);

    // Blank text, cut-off JSON, an array at the root, an object in place of the list, a string in
    // place of the number: each makes the whole result nullopt.
    for (const char* unusable : {"   ", "{", "[1,2]", R"({"adsLTVThresholdConfigs":{}})",
                                 R"({"adsLTVThresholdConfigs":[{"threshold":"high"}]})"}) {
        SCOPED_TRACE(unusable);
        service->SetActiveValue("AdsLTVThreshold", unusable);
        EXPECT_EQ(manager->GetAdsLTVThreshold(), std::nullopt);
    }
}

TEST_F(RemoteConfigTest, TheBackupIntervalFallsBackWhenNotAnInteger) {
    auto manager = Launch();
    service->SetServerValue("GameDataAutoBackupIntervalMinutes", "soon");
    FetchAndSettle(*manager);
    // The fetch itself succeeds; the text "soon" is what leads back to 720, the value a launch
    // without any fetch gives.
    EXPECT_EQ(manager->GetGameDataAutoBackupIntervalMinutes(), 720);
}

TEST_F(RemoteConfigTest, TheProcessWideManagerIsTheSettingsProvidersSource) {
    // GlobalConfigManager is handed no manager here, so the values have to reach it through the
    // process-wide one. Start-up is skipped, as fetching works without it.
    RemoteConfigManager& manager = RemoteConfigManager::Instance();
    manager.SetService(service);
    const int tableValue = GlobalConfigManager::Instance().GetNewbieGameProtectCount();
    service->SetServerValue("GlobalConfig", R"({"newbie_game_protect_count":1234})");
    FetchAndSettle(manager);
    GlobalConfigManager::Instance().ReloadRemoteConfig();
    EXPECT_EQ(GlobalConfigManager::Instance().GetNewbieGameProtectCount(), 1234);
    EXPECT_NE(tableValue, 1234);
}

}  // namespace
}  // namespace quillo
