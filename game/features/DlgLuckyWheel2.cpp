/*
 * Runs the lucky wheel: lights, prizes, the spin and the popup that hands over the prize.
 * LuckyWheelManager picks the wedge before the pointer moves, so the animation just turns to a
 * result that is already fixed. An uncollected prize is held by the manager, and CheckPendingPrize
 * shows it both after a spin and when the dialog opens. While spinning_ is set, from an accepted
 * spin to the end of the blinking, neither a new spin nor a close gets through.
 */
#include "game/features/DlgLuckyWheel2.h"

#include <fmt/format.h>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/config/BuildConfig.h"
#include "game/config/rows/ConfigEnums.h"
#include "game/data/GamePrefs.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {

void DlgLuckyWheel2::Awake() {
    DialogStyle1::Awake();
    for (int i = 0; i < kOuterLights; ++i)
        if (engine::Node* node = BindChild("LuckyWheelOutLight" + std::to_string(i + 1)))
            lights_[static_cast<std::size_t>(i)] = node->GetOrAddComponent<WheelLight>();
    for (int i = 0; i < LuckyWheelManager::kWedgeCount; ++i)
        if (engine::Node* node = BindChild("PrizeItem" + std::to_string(i + 1)))
            prizes_[static_cast<std::size_t>(i)] = node->GetOrAddComponent<GoodsItemUI>();
    pointer_ = BindChild("Pointer");
    prizeArea_ = BindChild("PrizeArea");
    if (engine::Node* node = BindChild("Sounds"))
        sounds_ = node->GetOrAddComponent<LuckyWheelSounds>();
    if (engine::Node* node = BindChild("WedgeShadow")) {
        shadow_ = node->GetOrAddComponent<WedgeShadow>();
        // Setup takes the pointer and the sounds, so both are bound above this line.
        shadow_.Get()->Setup(pointer_.Get(), sounds_.Get());
    }
    spinButton_ = BindButton<DlgLuckyWheel2>("SpinButton", &DlgLuckyWheel2::OnSpinClick);
    if (engine::Node* node = BindChild("TmpVideoLeft"))
        videoLeft_ = node->GetComponent<engine::Text>();
    if (engine::Node* node = BindChild("PrizeSelect"))
        popup_ = node->GetOrAddComponent<PrizeSelectPopup>();
    if (engine::Node* node = BindChild("InnerLights")) node->GetOrAddComponent<InnerLights>();
    engine::Handle<DlgLuckyWheel2> self(this);
    // Once the prize is collected, the dialog goes back to its resting look: popup hidden, prize
    // area and close button shown.
    holder_->onCollected = [self] {
        DlgLuckyWheel2* dialog = self.Get();
        if (!dialog) return;
        if (PrizeSelectPopup* popup = dialog->popup_.Get()) popup->HidePopup();
        if (engine::Node* area = dialog->prizeArea_.Get()) area->SetActive(true);
        dialog->ShowClose(true);
    };
}

void DlgLuckyWheel2::Start() {
    DialogStyle1::Start();
    AnalyticsLogger::LogEvent("DlgLuckyWheel2_Start");
    LoadWheel();
    StartLights();
    LuckyWheelManager::Instance().OpenedInThisSession = true;
    // A prize won but not collected in an earlier opening comes up again here.
    CheckPendingPrize();
    RefreshSpinsLabel();
    RewardAdBehaviour::LoadRewardedAd();
    GamePrefs::Instance().MarkLuckyWheelAutoPopped();
    if (BuildConfig::AutoPlay()) {
        engine::Handle<DlgLuckyWheel2> self(this);
        engine::DelayedCall(
            kAutoPlayCloseDelay,
            [self] {
                if (DlgLuckyWheel2* dialog = self.Get()) dialog->OnCloseClick();
            },
            true)
            .SetLink(GetNode());
    }
}

// Keeps the rows in wedge order, because the index that Spin returns is later used to look up the
// prize in wedges_. A wedge without a row is hidden and logged, and the rest still load.
void DlgLuckyWheel2::LoadWheel() {
    wedges_ = LuckyWheelManager::Instance().LoadWheel();
    for (std::size_t i = 0; i < prizes_.size(); ++i) {
        GoodsItemUI* widget = prizes_[i].Get();
        if (!widget) continue;
        const LuckyWheelRow* row = i < wedges_.size() ? wedges_[i] : nullptr;
        widget->GetNode().SetActive(row != nullptr);
        if (!row) {
            engine::LogError("DlgLuckyWheel2: wedge {} has no prize", i);
            continue;
        }
        widget->BindData(PrizeItem(row->rewardItem().goodsItem().goodsId(),
                                   row->rewardItem().goodsItem().num()));
    }
}

void DlgLuckyWheel2::SetLights(bool oddOn) {
    // Lights count from 1, so i = 0 is light 1, an odd one: it is lit when oddOn is true, and
    // light 2 when it is false.
    for (int i = 0; i < kOuterLights; ++i)
        if (WheelLight* light = lights_[static_cast<std::size_t>(i)].Get())
            light->LightOnOff(((i + 1) % 2 == 1) == oddOn);
}

// Swaps the odd and even lights every kLightStep, without end. Each loop finishes in the state it
// started from, so the repeat does not show.
void DlgLuckyWheel2::StartLights() {
    SetLights(true);
    engine::Handle<DlgLuckyWheel2> self(this);
    engine::Sequence lights = engine::NewSequence();
    lights.AppendInterval(kLightStep);
    lights.AppendCallback([self] {
        if (DlgLuckyWheel2* dialog = self.Get()) dialog->SetLights(false);
    });
    lights.AppendInterval(kLightStep);
    lights.AppendCallback([self] {
        if (DlgLuckyWheel2* dialog = self.Get()) dialog->SetLights(true);
    });
    lights.SetLoops(-1).SetLink(GetNode());
}

// Shows either the popup or the prize area, never both, depending on whether the manager holds a
// prize.
void DlgLuckyWheel2::CheckPendingPrize() {
    LuckyWheelManager& manager = LuckyWheelManager::Instance();
    PrizeSelectPopup* popup = popup_.Get();
    if (!manager.HasPendingPrize()) {
        if (popup) popup->HidePopup();
        ShowClose(true);
        if (engine::Node* area = prizeArea_.Get()) area->SetActive(true);
        return;
    }
    if (popup) popup->ShowPopup(manager.PendingPrize(), holder_);
    if (engine::Node* area = prizeArea_.Get()) area->SetActive(false);
}

void DlgLuckyWheel2::RefreshSpinsLabel() {
    const int left = LuckyWheelManager::Instance().GetSpinsLeft();
    // The button needs both a spin left and a wheel at rest, so callers must clear spinning_
    // before calling this.
    if (LumoButton* button = spinButton_.Get()) button->SetInteractable(left > 0 && !spinning_);
    if (engine::Text* text = videoLeft_.Get())
        text->SetText(fmt::format("Spin left for today: {}", left));
}

// Asks the manager for a wedge and turns the pointer to it. The pointer is checked before Spin is
// called, so no spin is asked for when there is nothing to turn.
void DlgLuckyWheel2::OnSpinClick() {
    if (spinning_ || leaving_) return;
    LuckyWheelManager& manager = LuckyWheelManager::Instance();
    engine::Node* pointer = pointer_.Get();
    if (!pointer) return;
    ShowClose(false);
    if (LumoButton* button = spinButton_.Get()) button->SetInteractable(false);
    AnalyticsLogger::LogEvent("DlgLuckyWheel2_OnSpinClick");
    const auto wedge = manager.Spin(wedges_);
    // A refused spin puts back the close button and the spin button, which were switched off
    // above.
    if (!wedge) {
        ShowClose(true);
        RefreshSpinsLabel();
        return;
    }
    spinning_ = true;
    lastWedge_ = *wedge;
    // The turn starts from the pointer's angle, which the engine keeps as given: wrapped, every
    // spin runs its full turns forwards.
    float& angle = pointer->Rect().localEulerAngles.z;
    // fmod keeps the sign, so a negative angle needs one more turn added: -1000 becomes -280 and
    // then 80.
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360.0f;
    if (WedgeShadow* shadow = shadow_.Get()) shadow->StartRotating();
    engine::Handle<DlgLuckyWheel2> self(this);
    const int stop = *wedge;
    // Taking kFullTurns off the wedge's angle makes the pointer circle before it stops. The rotate
    // mode matters, because a shortest-path turn would drop those circles and go straight to the
    // wedge.
    spin_ =
        engine::DoLocalRotate(*pointer, {0, 0, LuckyWheelManager::WedgeAngle(stop) - kFullTurns},
                              kSpinTime, engine::RotateMode::FastBeyond360);
    spin_.SetEase(engine::Ease::OutQuint).SetLink(GetNode());
    spin_.OnComplete([self, stop] {
        if (DlgLuckyWheel2* dialog = self.Get()) dialog->OnPointerStopped(stop);
    });
}

// Blinks the highlight three times with a ding each, then frees the dialog. One round lasts 0.1 +
// 0.166 + 0.2 = 0.466 s, so the whole takes about 1.4 s. Each round ends with the highlight on,
// which leaves the winning wedge marked.
void DlgLuckyWheel2::OnPointerStopped(int wedge) {
    WedgeShadow* shadow = shadow_.Get();
    if (shadow) shadow->StopRotating();
    const LuckyWheelRow* row = wedges_[static_cast<std::size_t>(wedge)];
    AnalyticsLogger::LogEvent("DlgLuckyWheel2_PrizeGot_" + EnumText(row->Level()));
    engine::Handle<DlgLuckyWheel2> self(this);
    engine::Handle<WedgeShadow> highlight(shadow);
    engine::Sequence blink = engine::NewSequence();
    for (int i = 0; i < 3; ++i) {
        blink.AppendCallback([self] {
            if (DlgLuckyWheel2* dialog = self.Get())
                if (LuckyWheelSounds* sounds = dialog->sounds_.Get()) sounds->PlayDing();
        });
        blink.AppendInterval(0.1f);
        blink.AppendCallback([highlight] {
            if (WedgeShadow* s = highlight.Get()) s->GetNode().SetActive(false);
        });
        blink.AppendInterval(0.166f);
        blink.AppendCallback([highlight] {
            if (WedgeShadow* s = highlight.Get()) s->GetNode().SetActive(true);
        });
        blink.AppendInterval(0.2f);
    }
    blink.AppendCallback([self] {
        DlgLuckyWheel2* dialog = self.Get();
        if (!dialog) return;
        // Must come before RefreshSpinsLabel, which would otherwise leave the spin button
        // disabled.
        dialog->spinning_ = false;
        dialog->ShowClose(true);
        dialog->CheckPendingPrize();
        dialog->RefreshSpinsLabel();
    });
    blink.SetLink(GetNode());
}

void DlgLuckyWheel2::ShowClose(bool shown) {
    if (LumoButton* close = CloseButton()) close->GetNode().SetActive(shown);
}

// A missing close button counts as not shown, and OnCloseClick then does nothing.
bool DlgLuckyWheel2::CloseShown() const {
    LumoButton* close = CloseButton();
    return close && close->GetNode().ActiveSelf();
}

void DlgLuckyWheel2::OnCloseClick() {
    // Auto-play calls this without a press, so the button's visibility and spinning_ are checked
    // here too. A call during a spin is dropped, not put off.
    if (!CloseShown() || spinning_ || leaving_ || IsClosing()) return;
    // Set before the interstitial, so neither a second close nor a new spin can start while it
    // shows.
    leaving_ = true;
    engine::Handle<DlgLuckyWheel2> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::Lw2End, "Lw2End", [self] {
        if (DlgLuckyWheel2* dialog = self.Get()) dialog->Close(nullptr);
    });
}

}  // namespace quillo
