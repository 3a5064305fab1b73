#pragma once

#include <string>

#include "game/frame/events/EventCallback.h"
#include "game/frame/events/EventID.h"
#include "game/frame/startup/LoadingEventArgs.h"

namespace quillo {

template <class... Args>
struct EventArgs {
    using Callback = EventCallback<Args...>;
    static constexpr int kArity = sizeof...(Args);
};

// The payload an id carries, for the bus's compile-time checked forms (AddListener<Id>,
// Dispatch<Id>, DispatchDeferred<Id>). An id whose payload type belongs to a higher layer is
// declared beside that type, at namespace quillo or global scope:
//   QUILLO_EVENT_SIGNATURE(OnGameOver, rummy::PlayerNo)
// Those ids are 15 to 22 and 30 (ad units and placements), 24 (InterstitialScene, string) and
// 45 and 47 (PlayerNo). OnInterstitialAdLoaded is sent with and without its payload, so it has
// no declared signature and uses the run-time typed forms only, as does EventIDStart.
template <EventID Id>
struct EventSignature;

#define QUILLO_EVENT_SIGNATURE(id, ...)                  \
    template <>                                          \
    struct quillo::EventSignature<quillo::EventID::id> { \
        using Args = quillo::EventArgs<__VA_ARGS__>;     \
    }

template <EventID Id>
concept HasEventSignature = requires {
    typename EventSignature<Id>::Args;
};

}  // namespace quillo

QUILLO_EVENT_SIGNATURE(OnShowLoading, LoadingEventArgs);
QUILLO_EVENT_SIGNATURE(OnHideLoading, LoadingEventArgs);
QUILLO_EVENT_SIGNATURE(OnShowToast, std::string, float, float);
QUILLO_EVENT_SIGNATURE(OnLumoButtonClicked);
QUILLO_EVENT_SIGNATURE(OnAssetsUpdated);
QUILLO_EVENT_SIGNATURE(OnSoundSettingChanged, bool);
QUILLO_EVENT_SIGNATURE(OnMusicSettingChanged, bool);
QUILLO_EVENT_SIGNATURE(OnAdRewardWatched);
QUILLO_EVENT_SIGNATURE(OnLevelStartWinningChanged);
QUILLO_EVENT_SIGNATURE(OnRemoteConfigFetchSucceed);
QUILLO_EVENT_SIGNATURE(OnNoneStarsIncreaseAnimation);
QUILLO_EVENT_SIGNATURE(OnLevelMapReadyToGo);
QUILLO_EVENT_SIGNATURE(OnAvatarChanged);
QUILLO_EVENT_SIGNATURE(OnUnlockAnimationCompleted);
QUILLO_EVENT_SIGNATURE(OnUnloadUnusedAssets);
QUILLO_EVENT_SIGNATURE(OnRewardedAdLoaded);
QUILLO_EVENT_SIGNATURE(OnRewardedAdLoadFailed);
QUILLO_EVENT_SIGNATURE(OnRewardedAdShowFailed);
QUILLO_EVENT_SIGNATURE(OnRewardedAdClosed);
QUILLO_EVENT_SIGNATURE(OnLauncherLoaded);
QUILLO_EVENT_SIGNATURE(OnAppOpenLauncherLoaded);
QUILLO_EVENT_SIGNATURE(OnBannerAdShownHidden);
QUILLO_EVENT_SIGNATURE(OnBannerSafeAreaChanged);
QUILLO_EVENT_SIGNATURE(OnBannerOpened);
QUILLO_EVENT_SIGNATURE(OnBannerLoaded);
QUILLO_EVENT_SIGNATURE(OnBannerBaned);
QUILLO_EVENT_SIGNATURE(OnBannerUnBaned);
QUILLO_EVENT_SIGNATURE(OnInAppPurchaseSucceed, std::string);
QUILLO_EVENT_SIGNATURE(OnInAppPurchaseFailed);
QUILLO_EVENT_SIGNATURE(OnInAppPurchaseInitialized);
QUILLO_EVENT_SIGNATURE(OnAdStrategyChanged);
QUILLO_EVENT_SIGNATURE(OnGameNextRound);
QUILLO_EVENT_SIGNATURE(OnGamePointUpdate, int);
QUILLO_EVENT_SIGNATURE(OnForceGameOver);
QUILLO_EVENT_SIGNATURE(OnPingPassed);
QUILLO_EVENT_SIGNATURE(OnRedundantCrownNumChanged);
QUILLO_EVENT_SIGNATURE(OnCardCollectEnded);
QUILLO_EVENT_SIGNATURE(OnCardPackGot, int);
QUILLO_EVENT_SIGNATURE(OnCardCollectNewFlagChanged);
QUILLO_EVENT_SIGNATURE(OnCrownCenterClosed);
QUILLO_EVENT_SIGNATURE(OnTTTGameReplay);
QUILLO_EVENT_SIGNATURE(OnCellInitialized);
QUILLO_EVENT_SIGNATURE(OnNeedAdsInitialize);
QUILLO_EVENT_SIGNATURE(OnUGCInitialized);
