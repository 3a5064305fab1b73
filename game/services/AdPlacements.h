#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/frame/events/EventSignature.h"

// The ad placements by which every screen asks for an ad, and the enums only the ads layer uses.
// The member names are part of the contract: callers pass an interstitial placement's name as
// its tag, and analytics events carry the names.
namespace quillo {

#define QUILLO_INTERSTITIAL_SCENES(X) \
    X(None, 0)                        \
    X(LevelStart, 1)                  \
    X(LobbySettingStart, 2)           \
    X(LobbySettingEnd, 3)             \
    X(LobbyBack, 4)                   \
    X(LevelStartEnd, 5)               \
    X(LobbyAssetEnd, 6)               \
    X(DbEnd, 7)                       \
    X(FcEnd, 8)                       \
    X(Lw1End, 9)                      \
    X(Lw2End, 10)                     \
    X(AppPause, 11)                   \
    X(LwStart, 12)                    \
    X(FcStart, 13)                    \
    X(DbStart, 14)                    \
    X(EntranceStart, 15)              \
    X(NextClick, 16)                  \
    X(ToHome, 17)                     \
    X(Declare, 18)                    \
    X(Replay, 19)                     \
    X(ShopEnd, 20)                    \
    X(TTTLobbyBack, 21)               \
    X(TTTGameBack, 22)                \
    X(TTTGameOver, 23)                \
    X(TTTGameStart, 24)               \
    X(CCLobbyStart, 25)               \
    X(CCLobbyEnd, 26)                 \
    X(CCDetailStart, 27)              \
    X(CCDetailEnd, 28)                \
    X(CCCrownStart, 29)               \
    X(CCCrownEnd, 30)

#define QUILLO_REWARDED_SCENES(X) \
    X(None, 0)                    \
    X(FreeCoin, 1)                \
    X(StrikerSelect, 2)           \
    X(GameResult, 3)              \
    X(InShop, 4)                  \
    X(LuckyWheel, 5)              \
    X(DailyBonus, 6)              \
    X(UnlockAvatar, 7)            \
    X(ChestOpen, 8)               \
    X(Undo, 9)                    \
    X(LevelReplay, 10)            \
    X(TTTUndo, 11)                \
    X(CoinNotEnough, 12)

#define QUILLO_AD_ENUM_MEMBER(name, value) name = value,

// Where an interstitial is offered.
enum class InterstitialScene : std::int32_t { QUILLO_INTERSTITIAL_SCENES(QUILLO_AD_ENUM_MEMBER) };
// Where a rewarded video is offered.
enum class RewardedScene : std::int32_t { QUILLO_REWARDED_SCENES(QUILLO_AD_ENUM_MEMBER) };

#undef QUILLO_AD_ENUM_MEMBER

// The interstitial ad units; only Middle and Low have a configured ad unit id.
enum class InterstitialUnit : std::int32_t { High = 0, Middle = 1, Low = 2 };
// The placement a load was asked for; every load passes None.
enum class InterstitialLoadScene : std::int32_t { None = 0 };
enum class RewardedLoadScene : std::int32_t { None = 0, Lobby = 1 };

// The member names ("LevelStart", "Middle"); a value outside the enum gives its number.
std::string InterstitialSceneName(InterstitialScene scene);
std::string RewardedSceneName(RewardedScene scene);
std::string InterstitialUnitName(InterstitialUnit unit);

}  // namespace quillo

QUILLO_EVENT_SIGNATURE(OnInterstitialAdClosed, quillo::InterstitialScene, std::string);
QUILLO_EVENT_SIGNATURE(OnRewardedAdEarned, quillo::RewardedScene);
QUILLO_EVENT_SIGNATURE(OnInnerAdsInterstitialLoaded, quillo::InterstitialUnit);
QUILLO_EVENT_SIGNATURE(OnInnerAdsInterstitialFailedToLoad, quillo::InterstitialUnit);
QUILLO_EVENT_SIGNATURE(OnInnerAdsInterstitialAdFullScreenContentClosed, quillo::InterstitialUnit);
QUILLO_EVENT_SIGNATURE(OnInnerAdsInterstitialAdFullScreenContentFailed, quillo::InterstitialUnit);
