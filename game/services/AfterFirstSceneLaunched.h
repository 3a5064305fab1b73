#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/events/IEventListener.h"

namespace engine {
class Node;
}  // namespace engine

namespace quillo {

// What the start after the first scene asks of the rest of the game. Game() fills in the
// stores' and settings' own calls; the start-up code adds those of the layer above (the store's
// start, the free-coins reminder), which this layer cannot call. An empty member is skipped
// (an empty unlock query reads as locked). Tests put recorders in their place.
struct AfterFirstSceneHooks {
    std::function<void()> recordFirstOpenTime;
    std::function<void()> startWatchDog;
    std::function<void()> fetchRemoteConfig;
    std::function<bool()> isBannerUnlocked;
    std::function<bool()> isInterstitialUnlocked;
    // InAppPurchaseManager.Initialize: the store, started once.
    std::function<void()> startPurchases;
    // FreeCoinManager.ScheduleFreeCoinNotification.
    std::function<void()> scheduleFreeCoinNotification;
    std::function<void()> scheduleChallengeNotification;

    static AfterFirstSceneHooks Game();
};

// The services that must not hold up the first scene, started one frame after it is on screen,
// in this order: the first-open time, the freeze watchdog, the service components (ads SDK
// controller and the three network probes), the ads SDK once the banner is unlocked, a 10 s
// timer for the install-referrer report and the day's reminders, the remote-configuration
// fetch, the store once cloud services are up, the local-notification set-up and the probes.
// It lives on "LumoKeepALive" for the rest of the run. Main thread only.
class AfterFirstSceneLaunched final : public engine::Component {
public:
    static constexpr const char* kKeepAliveName = "LumoKeepALive";
    static constexpr float kLateStartSeconds = 10;
    static constexpr const char* kPlayReminder = "♠️♥️♣️♦️Play Rummy to relax.";
    static constexpr const char* kWaitingReminder =
        "♠️♥️♣️♦️Your opponent is waiting for you.";
    static constexpr int kPlayReminderHour = 13;
    static constexpr int kWaitingReminderHour = 20;

    // Replaces the hooks; the start-up code sets them once (Game() until then).
    static void Configure(AfterFirstSceneHooks hooks);

    // Adds the component to the live "LumoKeepALive" object unless it has one; nothing
    // happens without that object.
    static void OnLauncherLoaded();

    // Starts the ads SDK once the banner is unlocked, at most one start at a time; a start that
    // ends without a status lets the next call try again. Also the handler of
    // OnNeedAdsInitialize.
    void InitAds();
    // The store's start, once cloud services are up; also the handler of OnUGCInitialized.
    void StartPurchasesIfReady();
    // The two reminders of today at 13:00 and 20:00, after every scheduled notification has
    // been cancelled, then the free-coins and level-challenge reminders again; only once the
    // notification service is set up.
    void ScheduleDayNotifications();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static engine::Node* FindKeepAlive();
    void StartAfterFirstFrame();
    void StartLateServices();

    engine::Handle<engine::Node> keepAlive_;
    // Set while an ads SDK start asked for here is running or done.
    bool adsStarted_ = false;
    engine::Tween lateStart_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
};

}  // namespace quillo
