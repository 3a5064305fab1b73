/*
 * Shows the free-coin rewards that FreeCoinManager holds and keeps them current while the dialog
 * is open. Awake binds the cells and gives them their ids, and Start listens for watched videos
 * and arms the countdown. When the countdown runs out, OnRenewal draws new rewards and arms it
 * again, so the dialog can stay open across a renewal.
 */
#include "game/features/DlgFreeCoin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/config/BuildConfig.h"
#include "game/data/GamePrefs.h"
#include "game/data/UserCacheData.h"
#include "game/features/LobbyHook.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {

void DlgFreeCoin::Awake() {
    DialogStyle1::Awake();
    FreeCoinManager& manager = FreeCoinManager::Instance();
    // The reward ids are read just below, so a player without a free-coins cache needs it set up
    // first.
    if (!UserCacheData::Instance().GetFreeCoinsCache()) manager.Initialize();
    if (engine::Node* node = BindChild("FreeReward")) {
        free_ = node->GetOrAddComponent<FreeCoinItemUI>();
        free_.Get()->Initialize(1, FreeCoinLevel::Level1, manager.FreeRewardId());
    }
    for (int i = 0; i < FreeCoinManager::kAdRewardCount; ++i)
        if (engine::Node* node = BindChild("AdReward" + std::to_string(i + 1)))
            ads_[static_cast<std::size_t>(i)] = node->GetOrAddComponent<FreeCoinItemUI>();
    InitAdCells(2);
    if (engine::Node* node = BindChild("TmpRefreshTimeCount"))
        countDown_ = node->GetOrAddComponent<FreeCoinCountDown>();
}

// Gives each cell its number, level and reward id. With firstNumber 2 the third cell gets number 4
// and the level of value 4. A cell beyond the end of the id list gets id 0 instead of reading past
// it.
void DlgFreeCoin::InitAdCells(int firstNumber) {
    const auto ids = FreeCoinManager::Instance().AdRewardIds();
    for (int i = 0; i < FreeCoinManager::kAdRewardCount; ++i) {
        FreeCoinItemUI* cell = ads_[static_cast<std::size_t>(i)].Get();
        if (!cell) continue;
        const std::int32_t id = static_cast<std::size_t>(i) < ids.size() ? ids[i] : 0;
        cell->Initialize(firstNumber + i, static_cast<FreeCoinLevel>(2 + i), id);
    }
}

void DlgFreeCoin::RedrawAdCells() {
    for (const auto& cell : ads_)
        if (FreeCoinItemUI* ui = cell.Get()) ui->UpdateUI();
}

void DlgFreeCoin::Start() {
    DialogStyle1::Start();
    AnalyticsLogger::LogEvent("DlgInstantReward_Start");
    engine::Handle<DlgFreeCoin> self(this);
    watchedListener_ = LumoEventBus::Instance().AddListener<EventID::OnAdRewardWatched>([self] {
        if (DlgFreeCoin* dialog = self.Get()) dialog->RedrawAdCells();
    });
    RewardAdBehaviour::LoadRewardedAd();
    LobbyHook::RemoveAutoPopDialog<DlgFreeCoin>();
    if (FreeCoinCountDown* countDown = countDown_.Get()) {
        // The callback is in place before UpdateTime starts the countdown, so a timeout cannot
        // come before there is a handler for it.
        countDown->TimeOutCallback = [self] {
            if (DlgFreeCoin* dialog = self.Get()) dialog->OnRenewal();
        };
        countDown->UpdateTime(FreeCoinManager::Instance().AdRewardsNextFreshTime(), false);
    }
    GamePrefs::Instance().MarkFreeCoinAutoPopped();
    if (BuildConfig::AutoPlay()) {
        engine::DelayedCall(
            kAutoPlayCloseDelay,
            [self] {
                if (DlgFreeCoin* dialog = self.Get()) dialog->OnCloseClick();
            },
            true)
            .SetLink(GetNode());
    }
}

void DlgFreeCoin::OnRenewal() {
    FreeCoinManager& manager = FreeCoinManager::Instance();
    // This has to come first: the cells below read the new ids, and the countdown takes the new
    // renewal time.
    manager.RefreshAdRewards();
    InitAdCells(1);
    RedrawAdCells();
    if (FreeCoinCountDown* countDown = countDown_.Get())
        countDown->UpdateTime(manager.AdRewardsNextFreshTime(), false);
}

void DlgFreeCoin::OnCloseClick() {
    if (leaving_ || IsClosing()) return;
    // The dialog stays open under the interstitial, so the flag keeps a second press from asking
    // for another.
    leaving_ = true;
    engine::Handle<DlgFreeCoin> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::FcEnd, "FcEnd", [self] {
        if (DlgFreeCoin* dialog = self.Get()) dialog->Close(nullptr);
    });
}

void DlgFreeCoin::OnDestroy() {
    DialogStyle1::OnDestroy();
    // Null if Start never ran.
    if (watchedListener_) watchedListener_->Unregister();
}

}  // namespace quillo
