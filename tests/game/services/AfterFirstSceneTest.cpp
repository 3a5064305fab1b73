// The start of the services after the first scene, the analytics start and the day reminders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "AdsTestSupport.h"
#include "game/config/DataPath.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/IRemoteConfigSource.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/RemoteConfigManager.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/services/AfterFirstSceneLaunched.h"
#include "game/services/AnalyticsBootstrap.h"
#include "game/services/ClientIPManager.h"
#include "game/services/CloudServicesInitializer.h"
#include "game/services/GameNotificationsManager.h"
#include "game/services/LaunchServices.h"
#include "game/services/PingChecker.h"
#include "game/services/UtmSourceReporter.h"
#include "game/services/WebsiteChecker.h"
#include "platform/doubles/CloudServicesDouble.h"
#include "platform/doubles/InstallReferrerDouble.h"
#include "platform/doubles/NetworkDoubles.h"
#include "platform/doubles/NotificationDouble.h"

namespace quillo::test {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Trace = std::vector<std::string>;

// The services the start calls, each writing its call into one trace before it answers as its
// double would.
class TraceAnalytics final : public platform::AnalyticsService {
public:
    // The vector is held by reference and must outlive the service. The inner double is shared,
    // unlike in the other wrappers, because the tests count events on the fixture's own analytics
    // double.
    TraceAnalytics(Trace& trace, std::shared_ptr<platform::AnalyticsService> inner)
        : trace_(trace), inner_(std::move(inner)) {}
    void CheckDependencies(std::function<void(platform::DependencyStatus)> onDone) override {
        inner_->CheckDependencies(std::move(onDone));
    }
    void LogEvent(std::string_view name,
                  std::span<const platform::AnalyticsParameter> parameters) override {
        // Steps() filters on this prefix, so the two must change together.
        trace_.push_back("event:" + std::string(name));
        inner_->LogEvent(name, parameters);
    }

private:
    Trace& trace_;
    std::shared_ptr<platform::AnalyticsService> inner_;
};

class TraceHttp final : public platform::HttpClient {
public:
    TraceHttp(Trace& trace, platform::Executor& completions) : trace_(trace), inner_(completions) {}
    void Get(platform::HttpRequest request,
             std::function<void(const platform::HttpResult&)> onDone) override {
        // The url is copied into the trace before the request is moved away; the other order would
        // log a moved-from string. The same holds for the host and the address in the next two
        // wrappers.
        trace_.push_back("http:" + request.url);
        inner_.Get(std::move(request), std::move(onDone));
    }

private:
    Trace& trace_;
    platform::HttpClientDouble inner_;
};

class TraceResolver final : public platform::Resolver {
public:
    TraceResolver(Trace& trace, platform::Executor& completions)
        : trace_(trace), inner_(completions) {}
    void Resolve(
        std::string host,
        std::function<void(std::expected<std::vector<platform::IpAddress>, platform::Error>)>
            onDone) override {
        trace_.push_back("resolve:" + host);
        inner_.Resolve(std::move(host), std::move(onDone));
    }

private:
    Trace& trace_;
    platform::ResolverDouble inner_;
};

class TracePinger final : public platform::Pinger {
public:
    TracePinger(Trace& trace, platform::Executor& completions)
        : trace_(trace), inner_(completions) {}
    void Ping(std::string address, std::chrono::milliseconds timeout,
              std::function<void(const platform::PingResult&)> onDone) override {
        trace_.push_back("ping:" + address);
        inner_.Ping(std::move(address), timeout, std::move(onDone));
    }

private:
    Trace& trace_;
    platform::PingerDouble inner_;
};

// Only Initialize(), Schedule() and CancelAll() leave a trace; the queries and Cancel() pass
// through unseen. The inner double is public so that tests can set its answer timing and ask how
// often everything was cancelled.
class TraceNotifications final : public platform::NotificationService {
public:
    TraceNotifications(Trace& trace, platform::Executor& completions, const engine::Clock* clock)
        : trace_(trace), inner(completions, clock) {}
    void Initialize(std::function<void(bool ok)> onDone) override {
        trace_.push_back("notifications:init");
        inner.Initialize(std::move(onDone));
    }
    bool IsInitialized() const override { return inner.IsInitialized(); }
    std::expected<std::int32_t, platform::Error> Schedule(
        const platform::NotificationRequest& request) override {
        trace_.push_back("notify:" + request.body + "@" +
                         platform::LocalTimeText(request.fireTime));
        return inner.Schedule(request);
    }
    void Cancel(std::int32_t id) override { inner.Cancel(id); }
    void CancelAll() override {
        trace_.push_back("notifications:cancelAll");
        inner.CancelAll();
    }
    std::vector<platform::ScheduledNotification> Pending() const override {
        return inner.Pending();
    }

private:
    Trace& trace_;

public:
    platform::NotificationDouble inner;
};

class TraceReferrer final : public platform::InstallReferrerClient {
public:
    TraceReferrer(Trace& trace, platform::Executor& completions)
        : trace_(trace), inner_(completions) {}
    void StartConnection(std::function<void(int)> onSetupFinished) override {
        trace_.push_back("referrer");
        inner_.StartConnection(std::move(onSetupFinished));
    }
    std::optional<platform::ReferrerDetails> GetInstallReferrer() override {
        return inner_.GetInstallReferrer();
    }

private:
    Trace& trace_;
    platform::InstallReferrerDouble inner_;
};

// The remote global settings with the notifications switched on.
class NotificationsOn final : public IRemoteConfigSource {
public:
    // A test that changes this text must call ReloadRemoteConfig() on the GlobalConfigManager for
    // the change to be read.
    std::string global = R"({"notification_support": true})";
    std::string GetGlobalConfig() const override { return global; }
    std::string GetAdStrategyConfig() const override { return {}; }
    std::string GetAdAreaConfig() const override { return {}; }
};

// Replaces the services and hooks of the start with ones that write into one vector, so that a
// test can compare the order of calls across unrelated services. They are installed process-wide,
// so the destructor has to undo what the constructor sets.
class AfterFirstSceneTest : public AdsTest {
protected:
    AfterFirstSceneTest() {
        // The folder goes in before the singletons are dropped, so instances created from here on
        // find this test's temporary folder and not that of an earlier test.
        DataPath::SetRoot(folder.path);
        DropSingletons();
        CloudServicesInitializer::ResetStatus();
        // The base fixture has already installed the plain double. This puts the tracing one in
        // front of it, so that an event reaches both the trace and Count().
        LaunchContext::Instance().Services().analytics =
            std::make_shared<TraceAnalytics>(trace, analytics);
        // The manager gets a plain pointer to a member of the fixture, so the destructor must take
        // it back before the member is gone.
        GlobalConfigManager::Instance().SetRemoteConfigSource(&remote);
        GlobalConfigManager::Instance().ReloadRemoteConfig();

        LaunchServices services;
        services.notifications = notifications;
        services.installReferrer = std::make_shared<TraceReferrer>(trace, executor);
        services.http = std::make_shared<TraceHttp>(trace, executor);
        services.resolver = std::make_shared<TraceResolver>(trace, executor);
        services.pinger = std::make_shared<TracePinger>(trace, executor);
        services.preferences = preferences;
        services.probes.ipv4EchoUrl = "https://v4.test/";
        services.probes.ipv6EchoUrl = "https://v6.test/";
        services.probes.pageUrl = "https://page.test/";
        services.probes.hostName = "host.test";
        services.probes.pingAddress = "192.0.2.53";
        LaunchServices::Install(std::move(services));

        AfterFirstSceneHooks hooks;
        // Makes a hook that only notes its name. The inner lambda copies the pointer, which stays
        // valid because each name is a string literal, so the hook can be called after this
        // constructor has returned.
        auto record = [this](const char* step) {
            return [this, step] { trace.emplace_back(step); };
        };
        hooks.recordFirstOpenTime = record("firstOpen");
        hooks.startWatchDog = record("watchdog");
        hooks.fetchRemoteConfig = record("fetch");
        // The two unlock hooks read the fixture's fields at the time of the call, so a test may
        // flip a field after the hooks are configured.
        hooks.isBannerUnlocked = [this] { return bannerUnlocked; };
        hooks.isInterstitialUnlocked = [this] { return interstitialUnlocked; };
        hooks.startPurchases = record("purchases");
        hooks.scheduleFreeCoinNotification = record("freeCoinReminder");
        hooks.scheduleChallengeNotification = record("challengeReminder");
        AfterFirstSceneLaunched::Configure(std::move(hooks));
        LaunchContext::Instance().Services().cloud = cloud;
    }
    // Runs while the fixture's members still exist, which matters because the hooks and the config
    // source refer to them. The base destructor then clears the ads and analytics.
    ~AfterFirstSceneTest() override {
        AfterFirstSceneLaunched::Configure(AfterFirstSceneHooks::Game());
        LaunchContext::Instance().Services().cloud = nullptr;
        CloudServicesInitializer::ResetStatus();
        // The reload needs the source still attached: it replaces the switched-on notification
        // setting with JSON null, so that the setting does not reach the next test. Only then is
        // the source removed.
        remote.global = "null";
        GlobalConfigManager::Instance().ReloadRemoteConfig();
        GlobalConfigManager::Instance().SetRemoteConfigSource(nullptr);
        DropSingletons();
        LaunchServices::Install({});
    }
    static void DropSingletons() {
        GameNotificationsManager::ResetInstance();
        UtmSourceReporter::ResetInstance();
        LevelProgressManager::ResetInstance();
        RemoteConfigManager::ResetInstance();
    }

    // Cloud services as start-up brings them up, answered by the double's timing.
    void StartCloudServices() {
        // A test that wants another timing or a failure has to set it on the double before this
        // call. The frames let the component start and an immediate answer pass through the
        // main-thread queue.
        keepAlive->AddComponent<CloudServicesInitializer>();
        Step(3);
    }
    // Gives null when the start attached no component. OnLauncherLoaded() takes no node and has to
    // find the keep-alive one itself.
    AfterFirstSceneLaunched* Launch() {
        AfterFirstSceneLaunched::OnLauncherLoaded();
        return keepAlive->GetComponent<AfterFirstSceneLaunched>();
    }
    // For answers from real worker threads, with a generous real-time bound.
    bool RunUntil(const std::function<bool()>& done) {
        // The bound is in real time because a worker thread does not follow the host's manual
        // clock. Each round sleeps briefly to let the worker run, then steps the host so that
        // queued answers are delivered.
        const auto giveUp = steady_clock::now() + seconds(20);
        while (!done()) {
            if (steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(milliseconds(1));
            Step();
        }
        return true;
    }
    // The trace without the analytics events.
    Trace Steps() const {
        Trace steps;
        std::ranges::copy_if(trace, std::back_inserter(steps),
                             [](const std::string& s) { return !s.starts_with("event:"); });
        return steps;
    }
    // The wall clock's local time today at the hour, as the notification file writes it.
    std::string TodayAt(int hour) const {
        // Cuts the local time down to midnight and adds the hour, so at 21:00 TodayAt(13) is still
        // 13:00 of the same day, eight hours back.
        const auto today = floor<days>(wall->LocalNow());
        return platform::LocalTimeText(local_seconds{today.time_since_epoch()} + hours(hour));
    }
    void SetLocalTime(int hour) {
        // The fixture's clock runs 2 h ahead of UTC.
        const auto day = floor<days>(wall->UtcNow());
        // For 9 the clock is set to 07:00 UTC, which reads as 09:00 local time.
        wall->SetNow(engine::WallClock::SysTime{day} + hours(hour - 2));
    }

    Trace trace;
    bool bannerUnlocked = true;
    bool interstitialUnlocked = true;
    NotificationsOn remote;
    std::shared_ptr<TraceNotifications> notifications =
        std::make_shared<TraceNotifications>(trace, executor, &host.GetClock());
    std::shared_ptr<platform::CloudServicesDouble> cloud =
        std::make_shared<platform::CloudServicesDouble>(executor, &host.GetClock());
};

// The position in the given component list, or -1 when there is none of the type; a derived type
// matches as well.
template <class T>
std::ptrdiff_t IndexOf(const std::vector<engine::Component*>& components) {
    auto found = std::ranges::find_if(
        components, [](engine::Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    return found == components.end() ? -1 : found - components.begin();
}

TEST_F(AfterFirstSceneTest, ElevenStepsRunInOrderFromTheFrameAfterTheStart) {
    StartCloudServices();
    ASSERT_TRUE(CloudServicesInitializer::IsInitialized());
    trace.clear();
    AfterFirstSceneLaunched* launched = Launch();
    ASSERT_NE(launched, nullptr);
    // The first frame after the launch must stay silent and the second must carry all eleven
    // entries. The cloud services are up already, so the purchases start within the sequence and
    // not later on their event.
    Step();
    EXPECT_THAT(trace, IsEmpty()) << "the start waits one frame";
    Step();
    EXPECT_THAT(trace,
                ElementsAre("firstOpen", "watchdog", "event:InitAdmob", "fetch", "purchases",
                            "notifications:init", "ping:192.0.2.53", "http:https://page.test/",
                            "http:https://v4.test/", "http:https://v6.test/", "resolve:host.test"));
    const auto components = keepAlive->GetComponents<engine::Component>();
    const std::ptrdiff_t sdk = IndexOf<AdsSdkController>(components);
    // An absent type has index -1, which would pass as the smaller side of the comparisons below,
    // so the first index is tested by itself. After that each later one must exceed one that is
    // present.
    ASSERT_GE(sdk, 0);
    EXPECT_LT(sdk, IndexOf<PingChecker>(components));
    EXPECT_LT(IndexOf<PingChecker>(components), IndexOf<ClientIPManager>(components));
    EXPECT_LT(IndexOf<ClientIPManager>(components), IndexOf<WebsiteChecker>(components));

    trace.clear();
    // The checks at 9.8 s and about 10.2 s enclose a wait of ten seconds while leaving room for a
    // few frames.
    Advance(9.8);
    EXPECT_THAT(Steps(), IsEmpty());
    Advance(0.4);
    // Cancelling has to come before the two schedules or it would take them away again.
    EXPECT_THAT(Steps(),
                ElementsAre("referrer", "notifications:cancelAll",
                            "notify:♠️♥️♣️♦️Play Rummy to relax.@" + TodayAt(13),
                            "notify:♠️♥️♣️♦️Your opponent is waiting for you.@" +
                                TodayAt(20),
                            "freeCoinReminder", "challengeReminder"));
    Advance(20);
    EXPECT_EQ(Count("InitAdmob"), 1);
    EXPECT_EQ(std::ranges::count(trace, "purchases"), 0) << "started once, at step 9";
}

TEST_F(AfterFirstSceneTest, BannerLockedStartsNoAdsUntilANeedAfterTheUnlock) {
    bannerUnlocked = false;
    // Three seconds keep the SDK start unfinished long enough to send another need while it runs.
    ads->InitAnswers().SetTiming(platform::AnswerTiming::After(3));
    Launch();
    Step(3);
    LumoEventBus::DispatchDeferred<EventID::OnNeedAdsInitialize>();
    Step(2);
    EXPECT_EQ(Count("InitAdmob"), 0);
    EXPECT_EQ(ads->Initializations(), 0);
    EXPECT_EQ(keepAlive->GetComponents<AdsSdkController>().size(), 1u) << "added all the same";

    bannerUnlocked = true;
    LumoEventBus::DispatchDeferred<EventID::OnNeedAdsInitialize>();
    Step(4);
    EXPECT_EQ(Count("InitAdmob"), 1);
    EXPECT_EQ(ads->Initializations(), 1);
    // While the start runs, further needs change nothing.
    LumoEventBus::DispatchDeferred<EventID::OnNeedAdsInitialize>();
    Step(2);
    EXPECT_EQ(Count("InitAdmob"), 1);
    Advance(3.5);
    EXPECT_EQ(Count("AdmobInitialized"), 1);
    EXPECT_EQ(banner->ShowRequests(), 1);
    EXPECT_FALSE(ads->InterstitialRequests().empty());
    LumoEventBus::DispatchDeferred<EventID::OnNeedAdsInitialize>();
    Step(2);
    EXPECT_EQ(Count("InitAdmob"), 1) << "started for the run";
}

TEST_F(AfterFirstSceneTest, SdkStartWithoutStatusLetsTheNextNeedTryAgain) {
    interstitialUnlocked = false;
    // Here the SDK answers without a status. The attempt counts as InitAdmob but not as
    // AdmobInitialized, so the test ends with two attempts and one success.
    ads->SetInitStatus(std::nullopt);
    Launch();
    Step(4);
    EXPECT_EQ(Count("InitAdmob"), 1);
    EXPECT_EQ(ads->Initializations(), 1);
    EXPECT_FALSE(AdsSdkController::IsInitialized());

    ads->SetInitStatus(platform::InitializationStatus{});
    LumoEventBus::DispatchDeferred<EventID::OnNeedAdsInitialize>();
    Step(4);
    EXPECT_EQ(Count("InitAdmob"), 2);
    EXPECT_EQ(ads->Initializations(), 2);
    EXPECT_TRUE(AdsSdkController::IsInitialized());
    EXPECT_EQ(Count("AdmobInitialized"), 1);
    EXPECT_TRUE(ads->InterstitialRequests().empty()) << "interstitials still locked";
}

TEST_F(AfterFirstSceneTest, CloudServicesUpLaterStartPurchasesOnTheirEvent) {
    // At the launch the answer is still nearly five seconds away, so the purchase step finds the
    // cloud services down. The start then has to come from their event, once, after the further
    // five seconds.
    cloud->Answers().SetTiming(platform::AnswerTiming::After(5));
    StartCloudServices();
    Launch();
    Step(3);
    EXPECT_EQ(std::ranges::count(trace, "purchases"), 0);
    Advance(5);
    EXPECT_TRUE(CloudServicesInitializer::IsInitialized());
    EXPECT_EQ(std::ranges::count(trace, "purchases"), 1);
    EXPECT_THAT(cloud->Environments(), ElementsAre("production"));
}

TEST_F(AfterFirstSceneTest, CloudServicesFailingNeverStartPurchases) {
    cloud->SetFailure(platform::Error{"no project"});
    StartCloudServices();
    Launch();
    // Twelve seconds go past the ten-second wait, so the referrer entry shows that the later part
    // still runs.
    Advance(12);
    EXPECT_FALSE(CloudServicesInitializer::IsInitialized());
    EXPECT_EQ(std::ranges::count(trace, "purchases"), 0);
    EXPECT_EQ(std::ranges::count(trace, "referrer"), 1) << "the rest runs all the same";
}

TEST_F(AfterFirstSceneTest, RemindersAreTodaysAtOneAndEightAlsoWhenBothHavePassed) {
    auto* launched = Launch();
    // Four frames are far short of ten seconds, so what is pending below comes from the direct
    // calls and not from the start's own schedule.
    Step(4);
    ASSERT_TRUE(GameNotificationsManager::Instance().Initialized());
    // At 9 both times lie ahead, at 21 both are over, and the expected fire times follow the same
    // rule. Two pending entries in the second round, not four, show that the first pair was
    // cancelled.
    for (int hour : {9, 21}) {
        SCOPED_TRACE(hour);
        SetLocalTime(hour);
        launched->ScheduleDayNotifications();
        const auto pending = notifications->Pending();
        ASSERT_EQ(pending.size(), 2u) << "the earlier ones were cancelled first";
        EXPECT_EQ(pending[0].request.title, "Quillo");
        EXPECT_EQ(pending[0].request.body, "♠️♥️♣️♦️Play Rummy to relax.");
        EXPECT_EQ(platform::LocalTimeText(pending[0].request.fireTime), TodayAt(13));
        EXPECT_EQ(pending[1].request.body,
                  "♠️♥️♣️♦️Your opponent is waiting for you.");
        EXPECT_EQ(platform::LocalTimeText(pending[1].request.fireTime), TodayAt(20));
        for (const auto& held : pending) {
            EXPECT_FALSE(held.request.badgeNumber.has_value());
            EXPECT_TRUE(held.request.reschedule);
        }
    }

    // With the setting off nothing is sent, though the old ones are still cancelled.
    remote.global = R"({"notification_support": false})";
    GlobalConfigManager::Instance().ReloadRemoteConfig();
    launched->ScheduleDayNotifications();
    EXPECT_THAT(notifications->Pending(), IsEmpty());
}

TEST_F(AfterFirstSceneTest, NotificationsNotSetUpAfterTenSecondsScheduleAndCancelNothing) {
    // Without an answer the set-up stays unfinished. The start still reaches the referrer after
    // ten seconds, but leaves out the cancelling and both reminder hooks.
    notifications->inner.Answers().SetTiming(platform::AnswerTiming::Never());
    Launch();
    Advance(11);
    EXPECT_EQ(std::ranges::count(trace, "referrer"), 1);
    EXPECT_EQ(notifications->inner.CancelAllCount(), 0);
    EXPECT_EQ(std::ranges::count(trace, "freeCoinReminder"), 0);
    EXPECT_EQ(std::ranges::count(trace, "challengeReminder"), 0);
}

TEST_F(AfterFirstSceneTest, QuitSendsAppQuitAndMarksTheQuit) {
    Launch();
    Step(3);
    // The flag is shared by the whole process, so it is cleared first to prove that the shutdown
    // sets it, and cleared again at the end for the tests that follow.
    LaunchContext::Instance().isQuitting = false;
    host.Shutdown();
    EXPECT_EQ(Count("AppQuit"), 1);
    EXPECT_TRUE(LaunchContext::Instance().isQuitting);
    LaunchContext::Instance().isQuitting = false;
}

TEST_F(AfterFirstSceneTest, NoKeepAliveObjectStartsNothing) {
    // The start looks the node up by name, so a renamed one is as good as missing; the fixture's
    // pointer stays valid for the checks.
    keepAlive->SetName("Elsewhere");
    AfterFirstSceneLaunched::OnLauncherLoaded();
    Step(3);
    EXPECT_EQ(keepAlive->GetComponent<AfterFirstSceneLaunched>(), nullptr);
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(AfterFirstSceneTest, AnalyticsStartEnablesTheFacadeAndSendsItsStartEventsInOrder) {
    // A missing dependency leads to the same result as an available one: logging is enabled and
    // the same three events go out.
    for (auto status :
         {platform::DependencyStatus::Available, platform::DependencyStatus::Missing}) {
        SCOPED_TRACE(platform::DependencyStatusName(status));
        // The base fixture has switched logging on; it must be off here or the wait below would
        // end at once.
        AnalyticsLogger::enabled = false;
        analytics->Clear();
        analytics->SetDependencyStatus(status);
        analytics->Answers().SetTiming(platform::AnswerTiming::Worker());
        LaunchContext::Instance().Services().analytics = analytics;
        auto* bootstrap = keepAlive->AddComponent<AnalyticsBootstrap>();
        Step();
        ASSERT_TRUE(RunUntil([&] { return AnalyticsLogger::enabled; }));
        EXPECT_THAT(analytics->EventNames(),
                    ElementsAre("FirebaseStart", "login",
                                sizeof(void*) == 8 ? "SystemBit_64" : "SystemBit_32"));
        // The component is removed and a frame run before the next status adds another, so that
        // the two do not work side by side.
        bootstrap->Destroy();
        Step();
    }
    LaunchContext::Instance().Services().analytics = nullptr;
}

}  // namespace
}  // namespace quillo::test
