#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/features/FreeCoinCountDown.h"
#include "game/features/FreeCoinItemUI.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// The free-coins dialog: the free reward on its timer, the day's four video rewards and the
// countdown to their renewal at midnight. Leaves through the FcEnd interstitial. Main thread only.
class DlgFreeCoin final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogFreeCoin";
    static constexpr float kAutoPlayCloseDelay = 3;

    void OnCloseClick() override;
    void OnBackEventEnter() override { OnCloseClick(); }

    FreeCoinItemUI* FreeReward() const { return free_.Get(); }
    FreeCoinItemUI* AdReward(int index) const {
        return ads_[static_cast<std::size_t>(index)].Get();
    }
    FreeCoinCountDown* RefreshCountDown() const { return countDown_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitAdCells(int firstNumber);
    void RedrawAdCells();
    void OnRenewal();

    engine::Handle<FreeCoinItemUI> free_;
    std::array<engine::Handle<FreeCoinItemUI>, FreeCoinManager::kAdRewardCount> ads_;
    engine::Handle<FreeCoinCountDown> countDown_;
    std::shared_ptr<IEventListener> watchedListener_;
    bool leaving_ = false;
};

}  // namespace quillo
