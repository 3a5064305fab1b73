#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/features/DailyBonusItem.h"
#include "game/features/DailyBonusManager.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/frame/guide/FingerComponent.h"

namespace quillo {

// The daily bonus: the free flip, the offer of one more flip for a video, and the turn's end
// that pays what this opening flipped. Leaves through the DbEnd interstitial, or with the
// congratulation after a grant. Main thread only.
class DlgDailyBonus final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogDailyBonus";
    static constexpr float kFingerDelay = 5;
    static constexpr float kOpenStep = 0.066f;
    static constexpr float kAfterOpenPause = 0.8f;
    static constexpr float kShuffleWait = 0.5f;
    static constexpr float kAutoPlayCloseDelay = 3;
    static constexpr const char* kNoticeText = "Watch video to flip one more card.";

    void OnCloseClick() override;
    void OnBackEventEnter() override { OnCloseClick(); }

    // Called by the cards.
    void BindDailyBonuses(DailyBonusItem& card);
    void OnPreClaimClick();
    void OnClaimClick(DailyBonusItem& card);

    bool Claiming() const { return claiming_; }
    DailyBonusItem* Card(int position) const {
        return cards_[static_cast<std::size_t>(position)].Get();
    }
    const std::vector<DailyBonusManager::Claim>& ClaimedThisOpening() const { return claims_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadCards();
    void ShowButtons(bool shown);
    void ShowCloseButton(bool shown);
    bool CloseShown() const;
    void OnNoThanks();
    void OnOnceMore();
    void OnVideoEarned();
    void GrantClaimed();
    void ShowFinger();
    int PositionOf(const DailyBonusItem& card) const;

    std::array<engine::Handle<DailyBonusItem>, DailyBonusManager::kCardCount> cards_;
    std::vector<const DailyBonusRow*> rows_;
    std::vector<DailyBonusManager::Claim> claims_;
    engine::Handle<engine::Node> onceMore_, noThanks_;
    engine::Handle<FingerComponent> finger_;
    engine::Tween fingerCall_;
    engine::Tween pending_;
    bool videoFlip_ = false;
    bool claiming_ = false;
    bool videoPending_ = false;
    bool leaving_ = false;
};

}  // namespace quillo
