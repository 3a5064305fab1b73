/*
 * Defines the event ids once, as a macro list, and lets each user expand that list with its own X.
 * Here it becomes the enum; EventID.cpp expands it again for the name table and for a compile-time
 * check of the order, so the list macro has to stay defined after this header. The payload notes
 * are plain comments that the macro never sees, so the compiler does not hold senders or handlers
 * to them. They tell which handler type fits an id: OnShowToast, for example, goes with
 * EventCallback<std::string, float, float>.
 */
#pragma once

#include <string>
#include <string_view>

namespace quillo {

// The ids of the event bus, in their fixed order (0 to 57), with the payload each one carries.
// X(name, value) for every id; the payload types are listed beside each id.
#define QUILLO_EVENT_IDS(X)                                                                        \
    X(EventIDStart, 0)                        /* first value; no event */                          \
    X(OnShowLoading, 1)                       /* LoadingEventArgs */                               \
    X(OnHideLoading, 2)                       /* LoadingEventArgs */                               \
    X(OnShowToast, 3)                         /* string text, float from, float to */              \
    X(OnLumoButtonClicked, 4)                 /* - */                                              \
    X(OnAssetsUpdated, 5)                     /* - */                                              \
    X(OnSoundSettingChanged, 6)               /* bool */                                           \
    X(OnMusicSettingChanged, 7)               /* bool */                                           \
    X(OnAdRewardWatched, 8)                   /* - */                                              \
    X(OnLevelStartWinningChanged, 9)          /* - */                                              \
    X(OnRemoteConfigFetchSucceed, 10)         /* - */                                              \
    X(OnNoneStarsIncreaseAnimation, 11)       /* - */                                              \
    X(OnLevelMapReadyToGo, 12)                /* - */                                              \
    X(OnAvatarChanged, 13)                    /* - */                                              \
    X(OnUnlockAnimationCompleted, 14)         /* - */                                              \
    X(OnInnerAdsInterstitialLoaded, 15)       /* InterstitialUnit */                               \
    X(OnInnerAdsInterstitialFailedToLoad, 16) /* InterstitialUnit */                               \
    X(OnInnerAdsRewardLoaded, 17)             /* RewardedUnit */                                   \
    X(OnInnerAdsRewardFailedToLoad, 18)       /* RewardedUnit */                                   \
    X(OnInnerAdsBannerLoaded, 19)             /* BannerUnit, float height, float width */          \
    X(OnInnerAdsBannerFailedToLoad, 20)       /* BannerUnit */                                     \
    X(OnInnerAdsInterstitialAdFullScreenContentClosed, 21) /* InterstitialUnit */                  \
    X(OnInnerAdsInterstitialAdFullScreenContentFailed, 22) /* InterstitialUnit */                  \
    X(OnUnloadUnusedAssets, 23)                            /* - */                                 \
    X(OnInterstitialAdClosed, 24)                          /* InterstitialScene, string tag */     \
    X(OnInterstitialAdLoaded, 25)                          /* InterstitialLoadScene, or nothing */ \
    X(OnRewardedAdLoaded, 26)                              /* - */                                 \
    X(OnRewardedAdLoadFailed, 27)                          /* - */                                 \
    X(OnRewardedAdShowFailed, 28)                          /* - */                                 \
    X(OnRewardedAdClosed, 29)                              /* - */                                 \
    X(OnRewardedAdEarned, 30)                              /* RewardedScene */                     \
    X(OnLauncherLoaded, 31)                                /* - */                                 \
    X(OnAppOpenLauncherLoaded, 32)                         /* - */                                 \
    X(OnBannerAdShownHidden, 33)                           /* - */                                 \
    X(OnBannerSafeAreaChanged, 34)                         /* - */                                 \
    X(OnBannerOpened, 35)                                  /* - */                                 \
    X(OnBannerLoaded, 36)                                  /* - */                                 \
    X(OnBannerBaned, 37)                                   /* - (sent at once) */                  \
    X(OnBannerUnBaned, 38)                                 /* - (sent at once) */                  \
    X(OnInAppPurchaseSucceed, 39)                          /* string product id */                 \
    X(OnInAppPurchaseFailed, 40)                           /* - */                                 \
    X(OnInAppPurchaseInitialized, 41)                      /* - */                                 \
    X(OnAdStrategyChanged, 42)                             /* - */                                 \
    X(OnGameNextRound, 43)                                 /* - */                                 \
    X(OnGamePointUpdate, 44)                               /* int points */                        \
    X(OnGameOver, 45)                                      /* PlayerNo */                          \
    X(OnForceGameOver, 46)                                 /* - */                                 \
    X(OnPlayerTimeOut, 47)                                 /* PlayerNo (sent at once) */           \
    X(OnPingPassed, 48)                                    /* - */                                 \
    X(OnRedundantCrownNumChanged, 49)                      /* - */                                 \
    X(OnCardCollectEnded, 50)                              /* - */                                 \
    X(OnCardPackGot, 51)                                   /* int count */                         \
    X(OnCardCollectNewFlagChanged, 52)                     /* - */                                 \
    X(OnCrownCenterClosed, 53)                             /* - */                                 \
    X(OnTTTGameReplay, 54)                                 /* - */                                 \
    X(OnCellInitialized, 55)                               /* - */                                 \
    X(OnNeedAdsInitialize, 56)                             /* - */                                 \
    X(OnUGCInitialized, 57)                                /* - */

// A new id goes at the end of the list with the next value, 58, and kEventIDCount rises to 59. The
// line that was last then needs a trailing backslash, or the macro ends before the new entry.
// Notes inside the list must stay block comments: lines are joined before comments are removed, so
// a line comment there would swallow the rest of the list. Renaming an id also changes the text
// EventIDName returns for it.
enum class EventID : int {
// Writes one enumerator per entry and drops nothing but the note: X(OnGamePointUpdate, 44) becomes
// "OnGamePointUpdate = 44,". The helper is undefined right after use, so it does not leak into
// files that include this header.
#define QUILLO_EVENT_ID_ENUM(name, value) name = value,
    // EventIDStart takes value 0 as a placeholder, so the ids that stand for real events run from
    // 1 to 57.
    QUILLO_EVENT_IDS(QUILLO_EVENT_ID_ENUM)
#undef QUILLO_EVENT_ID_ENUM
};

// One more than the last value, 57, because the ids start at 0. It sizes the name table in
// EventID.cpp and is the bound EventIDName tests, so it has to change together with the list. If
// it is too small the table has too many initializers, and if it is too large the order check
// fails; both stop the build. Since the enum's underlying type is int, a cast can still yield a
// value outside the table: EventIDName turns 58 into "58" and -1 into "-1".
inline constexpr int kEventIDCount = 58;

// The id's name as written above ("OnGamePointUpdate"); a value outside the table gives its
// number.
std::string EventIDName(EventID id);

}  // namespace quillo
