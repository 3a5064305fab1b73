#include "game/services/AfterFirstSceneLaunched.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "game/data/GamePrefs.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UnlockManager.h"
#include "game/data/WatchDogManager.h"
#include "game/frame/AnalyticsLogger.h"
#include "game/frame/LaunchContext.h"
#include "game/frame/LumoEventBus.h"
#include "game/services/AdsSdkController.h"
#include "game/services/BannerAdBehaviour.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {
namespace {

engine::Node* FindByName(engine::Node& node, std::string_view name) {
    if (node.Name() == name && !node.IsDestroyRequested()) return &node;
    for (engine::Node* child : node.Children()) {
        if (engine::Node* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* AfterFirstSceneLaunched::FindKeepAlive() {
    engine::Host* host = engine::Host::Current();
    return host ? FindByName(host->Root(), kKeepAliveName) : nullptr;
}

void AfterFirstSceneLaunched::OnLauncherLoaded() {
    if (engine::Node* keepAlive = FindKeepAlive()) {
        keepAlive->GetOrAddComponent<AfterFirstSceneLaunched>();
    }
}

void AfterFirstSceneLaunched::Awake() {
    keepAlive_ = engine::Handle<engine::Node>(FindKeepAlive());
}

void AfterFirstSceneLaunched::Start() {
    auto& bus = LumoEventBus::Instance();
    listeners_.push_back(
        bus.AddListener<EventID::OnNeedAdsInitialize>(this, &AfterFirstSceneLaunched::InitAds));
    engine::StartTask([self = engine::Handle<AfterFirstSceneLaunched>(this),
                       token = DestroyToken()]() -> engine::Task<> {
        co_await engine::NextFrame(token);
        if (self) self->StartAfterFirstFrame();
    }).Forget();
}

void AfterFirstSceneLaunched::StartAfterFirstFrame() {
    GamePrefs::Instance().RecordFirstOpenTime();
    WatchDogManager::Instance().StartWatchDog();
    if (engine::Node* keepAlive = keepAlive_.Get())
        keepAlive->GetOrAddComponent<AdsSdkController>();
    InitAds();
    RemoteConfigManager::Instance().Fetch();
}

void AfterFirstSceneLaunched::InitAds() {
    if (adsStarted_ || AdsSdkController::IsInitialized()) return;
    if (!UnlockManager::Instance().IsBannerUnlocked()) return;
    engine::Node* keepAlive = keepAlive_.Get();
    auto* sdk = keepAlive ? keepAlive->GetComponent<AdsSdkController>() : nullptr;
    if (!sdk) return;
    adsStarted_ = true;
    AnalyticsLogger::LogEvent("InitAdmob");
    sdk->Initialize([] {
        AnalyticsLogger::LogEvent("AdmobInitialized");
        if (UnlockManager::Instance().IsBannerUnlocked()) {
            if (BannerAdBehaviour* banner = BannerAdBehaviour::Instance()) banner->ShowBanner();
        }
        if (UnlockManager::Instance().IsInterstitialUnlocked()) {
            InterstitialAdBehaviour::LoadInterstitialAd();
        }
    });
}

void AfterFirstSceneLaunched::OnDestroy() {
    for (auto& listener : listeners_) listener->Unregister();
}

void AfterFirstSceneLaunched::OnApplicationQuit() {
    AnalyticsLogger::LogEvent("AppQuit");
    LaunchContext::Instance().isQuitting = true;
}

}  // namespace quillo
