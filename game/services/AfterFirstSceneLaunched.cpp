/*
 * Starts the services that wait for the first scene, from a component placed on a named keep-alive
 * node. OnLauncherLoaded attaches it, Awake remembers the node, and Start subscribes to two events
 * and puts off StartAfterFirstFrame by a frame; that method runs the ordered start and arms the
 * timer for StartLateServices. Calls into the game's stores go through one installed set of hooks,
 * looked up at the time of use. Ads and purchases can each be started from two sides, the ordered
 * start or an event, so InitAds and StartPurchasesIfReady check for themselves whether the time
 * has come.
 */
#include "game/services/AfterFirstSceneLaunched.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/LocalCalendar.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UnlockManager.h"
#include "game/data/WatchDogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/services/AdsSdkController.h"
#include "game/services/BannerAdBehaviour.h"
#include "game/services/ClientIPManager.h"
#include "game/services/CloudServicesInitializer.h"
#include "game/services/GameNotificationsManager.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/PingChecker.h"
#include "game/services/UtmSourceReporter.h"
#include "game/services/WebsiteChecker.h"

namespace quillo {
namespace {

// The game's own hooks until the start-up installs its set.
struct InstalledHooks {
    AfterFirstSceneHooks hooks = AfterFirstSceneHooks::Game();
};

// Returns a reference into the launch context's services, so Configure replaces the set for later
// calls simply by assigning through it.
AfterFirstSceneHooks& Hooks() {
    return LaunchContext::Instance().Services().Part<InstalledHooks>().hooks;
}

// Calling an empty std::function throws, so this test is what makes a hook optional.
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

bool Ask(const std::function<bool()>& hook) {
    return hook && hook();
}

// Depth first, parent before children, and the first match wins. A matching node that is about to
// be destroyed is passed over, but its children are still searched. Null when nothing matches.
engine::Node* FindByName(engine::Node& node, std::string_view name) {
    if (node.Name() == name && !node.IsDestroyRequested()) return &node;
    for (engine::Node* child : node.Children()) {
        if (engine::Node* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

// Cuts the local time down to midnight and adds the hours: at 09:45, TodayAt(20) is 20:00 of the
// same day. It does not roll over to tomorrow, so late in the day the result can lie before now.
std::chrono::local_seconds TodayAt(int hour) {
    using namespace std::chrono;
    const auto today = floor<days>(LocalCalendar::Wall().LocalNow());
    return local_seconds{today.time_since_epoch()} + hours(hour);
}

}  // namespace

// Each lambda looks up its singleton when the hook runs, so building the set touches none of them.
// startPurchases and scheduleFreeCoinNotification stay empty here and are skipped until Configure
// supplies them.
AfterFirstSceneHooks AfterFirstSceneHooks::Game() {
    AfterFirstSceneHooks hooks;
    hooks.recordFirstOpenTime = [] { GamePrefs::Instance().RecordFirstOpenTime(); };
    hooks.startWatchDog = [] { WatchDogManager::Instance().StartWatchDog(); };
    hooks.fetchRemoteConfig = [] { RemoteConfigManager::Instance().Fetch(); };
    hooks.isBannerUnlocked = [] { return UnlockManager::Instance().IsBannerUnlocked(); };
    hooks.isInterstitialUnlocked = [] {
        return UnlockManager::Instance().IsInterstitialUnlocked();
    };
    hooks.scheduleChallengeNotification = [] {
        LevelProgressManager::Instance().ScheduleChallengeNotification();
    };
    return hooks;
}

// The whole set is replaced: a member left empty in the argument does not fall back to the one
// from Game().
void AfterFirstSceneLaunched::Configure(AfterFirstSceneHooks hooks) {
    Hooks() = std::move(hooks);
}

engine::Node* AfterFirstSceneLaunched::FindKeepAlive() {
    engine::Host* host = engine::Host::Current();
    return host ? FindByName(host->Root(), kKeepAliveName) : nullptr;
}

void AfterFirstSceneLaunched::OnLauncherLoaded() {
    if (engine::Node* keepAlive = FindKeepAlive()) {
        keepAlive->GetOrAddComponent<AfterFirstSceneLaunched>();
    } else {
        engine::LogWarning("AfterFirstSceneLaunched: no \"{}\"; nothing is started",
                           kKeepAliveName);
    }
}

void AfterFirstSceneLaunched::Awake() {
    keepAlive_ = engine::Handle<engine::Node>(FindKeepAlive());
}

void AfterFirstSceneLaunched::Start() {
    // Subscribed before the frame of waiting, so an event sent in between is not lost. An InitAds
    // call that early leaves adsStarted_ unset if the node has no AdsSdkController yet, and the
    // ordered start calls it again.
    auto& bus = LumoEventBus::Instance();
    listeners_.push_back(
        bus.AddListener<EventID::OnNeedAdsInitialize>(this, &AfterFirstSceneLaunched::InitAds));
    listeners_.push_back(bus.AddListener<EventID::OnUGCInitialized>(
        this, &AfterFirstSceneLaunched::StartPurchasesIfReady));
    engine::StartTask([self = engine::Handle<AfterFirstSceneLaunched>(this),
                       token = DestroyToken()]() -> engine::Task<> {
        co_await engine::NextFrame(token);
        // The component may have been destroyed during the wait, so the handle is checked again.
        if (self) self->StartAfterFirstFrame();
    }).Forget();
}

void AfterFirstSceneLaunched::StartAfterFirstFrame() {
    const AfterFirstSceneHooks& hooks = Hooks();
    Run(hooks.recordFirstOpenTime);
    Run(hooks.startWatchDog);
    engine::Node* keepAlive = keepAlive_.Get();
    if (keepAlive) {
        // Must come before InitAds below, which looks for this component on the node and gives up
        // without it.
        keepAlive->GetOrAddComponent<AdsSdkController>();
        keepAlive->GetOrAddComponent<PingChecker>();
        keepAlive->GetOrAddComponent<ClientIPManager>();
        keepAlive->GetOrAddComponent<WebsiteChecker>();
    }
    InitAds();
    engine::Handle<AfterFirstSceneLaunched> self(this);
    lateStart_ = engine::DelayedCall(
                     kLateStartSeconds,
                     [self] {
                         if (self) self->StartLateServices();
                     },
                     true)
                     .SetLink(GetNode());
    Run(hooks.fetchRemoteConfig);
    // Covers cloud services that are already up; otherwise this does nothing and OnUGCInitialized
    // brings the call later.
    StartPurchasesIfReady();
    GameNotificationsManager::Instance().Initialize();
    // A missing keep-alive node costs the components and their probes, while the steps above have
    // run regardless.
    if (!keepAlive) return;
    if (auto* ping = keepAlive->GetComponent<PingChecker>()) ping->StartPing();
    if (auto* website = keepAlive->GetComponent<WebsiteChecker>()) website->StartWebsiteCheck();
    if (auto* ip = keepAlive->GetComponent<ClientIPManager>()) ip->StartGetIP();
}

void AfterFirstSceneLaunched::StartLateServices() {
    UtmSourceReporter::Instance().Report();
    ScheduleDayNotifications();
}

void AfterFirstSceneLaunched::InitAds() {
    if (adsStarted_ || AdsSdkController::IsInitialized()) return;
    const AfterFirstSceneHooks& hooks = Hooks();
    // Returning before adsStarted_ is set keeps the way open for a later OnNeedAdsInitialize, once
    // the banner is unlocked.
    if (!Ask(hooks.isBannerUnlocked)) return;
    engine::Node* keepAlive = keepAlive_.Get();
    auto* sdk = keepAlive ? keepAlive->GetComponent<AdsSdkController>() : nullptr;
    if (!sdk) return;
    // Set before Initialize: if the failure callback ran inside that call, setting the flag
    // afterwards would undo its reset.
    adsStarted_ = true;
    AnalyticsLogger::LogEvent("InitAdmob");
    engine::Handle<AfterFirstSceneLaunched> self(this);
    sdk->Initialize(
        [] {
            AnalyticsLogger::LogEvent("AdmobInitialized");
            const AfterFirstSceneHooks& hooks = Hooks();
            // The unlock state is asked again because it may have changed while the SDK was
            // starting. The interstitial has its own condition, independent of the banner's.
            if (Ask(hooks.isBannerUnlocked)) {
                if (BannerAdBehaviour* banner = BannerAdBehaviour::Instance()) banner->ShowBanner();
            }
            if (Ask(hooks.isInterstitialUnlocked)) InterstitialAdBehaviour::LoadInterstitialAd();
        },
        // Without this the flag would keep the ads dead for the rest of the run.
        [self] {
            if (self) self->adsStarted_ = false;
        });
}

// Nothing here remembers an earlier start, so the hook can be called more than once and has to
// tolerate it.
void AfterFirstSceneLaunched::StartPurchasesIfReady() {
    if (CloudServicesInitializer::IsInitialized()) Run(Hooks().startPurchases);
}

void AfterFirstSceneLaunched::ScheduleDayNotifications() {
    GameNotificationsManager& notifications = GameNotificationsManager::Instance();
    // Checked before the cancel, so existing notifications are not removed when no new ones can be
    // scheduled.
    if (!notifications.Initialized()) {
        engine::LogInfo("notifications: not set up; no reminders today");
        return;
    }
    notifications.CancelAllNotifications();
    const char* title = GameNotificationsManager::kTitle;
    notifications.SendNotification(title, kPlayReminder, TodayAt(kPlayReminderHour), std::nullopt,
                                   true);
    notifications.SendNotification(title, kWaitingReminder, TodayAt(kWaitingReminderHour),
                                   std::nullopt, true);
    const AfterFirstSceneHooks& hooks = Hooks();
    // These two have to follow CancelAllNotifications, which would otherwise wipe out what they
    // schedule.
    Run(hooks.scheduleFreeCoinNotification);
    Run(hooks.scheduleChallengeNotification);
}

void AfterFirstSceneLaunched::OnDestroy() {
    lateStart_.Kill();
    for (auto& listener : listeners_) listener->Unregister();
}

void AfterFirstSceneLaunched::OnApplicationQuit() {
    AnalyticsLogger::LogEvent("AppQuit");
    LaunchContext::Instance().isQuitting = true;
}

}  // namespace quillo
