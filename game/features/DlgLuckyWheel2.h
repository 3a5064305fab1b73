/*
 * Declares the lucky wheel's dialog, which keeps its scene parts as handles, the wheel's rows as
 * plain pointers and the progress of a spin in a few plain members. The accessors let outside code
 * follow a spin; each part comes back as whatever its handle resolves to at that moment, so
 * callers must allow for null.
 */
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "game/data/GoodsItemUI.h"
#include "game/features/LuckyWheelManager.h"
#include "game/features/LuckyWheelParts.h"
#include "game/features/PrizeSelectPopup.h"
#include "game/frame/dialogs/DialogStyle1.h"

namespace quillo {

// The lucky wheel: eight wedges, the spin that turns the pointer to the chosen one, the lights and
// the prize popup. Leaves through the Lw2End interstitial; the back key does nothing here.
// Main thread only.
class DlgLuckyWheel2 final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "LuckyWheel_DialogLuckyWheel2";
    static constexpr int kOuterLights = 16;
    static constexpr float kSpinTime = 8.5f;
    // Taken as degrees, 1080 is three whole turns (3 x 360), so adding it to an angle leaves the
    // final direction unchanged.
    static constexpr float kFullTurns = 1080;
    static constexpr float kLightStep = 0.4f;
    static constexpr float kAutoPlayCloseDelay = 3;

    void OnCloseClick() override;
    void OnBackEventEnter() override {}

    void OnSpinClick();
    void CheckPendingPrize();

    bool Spinning() const { return spinning_; }
    engine::Node* Pointer() const { return pointer_.Get(); }
    LumoButton* SpinButton() const { return spinButton_.Get(); }
    PrizeSelectPopup* Popup() const { return popup_.Get(); }
    WedgeShadow* Highlight() const { return shadow_.Get(); }
    // The index must lie in 0 to 15: it is not checked, and the cast turns a negative one into a
    // huge offset.
    WheelLight* OuterLight(int index) const {
        return lights_[static_cast<std::size_t>(index)].Get();
    }
    const std::vector<const LuckyWheelRow*>& Wedges() const { return wedges_; }
    int LastWedge() const { return lastWedge_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadWheel();
    void StartLights();
    void SetLights(bool oddOn);
    void RefreshSpinsLabel();
    void OnPointerStopped(int wedge);
    void ShowClose(bool shown);
    bool CloseShown() const;

    std::array<engine::Handle<WheelLight>, kOuterLights> lights_;
    std::array<engine::Handle<GoodsItemUI>, LuckyWheelManager::kWedgeCount> prizes_;
    engine::Handle<engine::Node> pointer_, prizeArea_;
    engine::Handle<WedgeShadow> shadow_;
    engine::Handle<LumoButton> spinButton_;
    engine::Handle<engine::Text> videoLeft_;
    engine::Handle<LuckyWheelSounds> sounds_;
    engine::Handle<PrizeSelectPopup> popup_;
    // Made together with the dialog, so it is set before Awake; shared ownership lets it outlive
    // the dialog if something else keeps a copy.
    std::shared_ptr<PrizeSelectPopup::Holder> holder_ =
        std::make_shared<PrizeSelectPopup::Holder>();
    // The rows are not owned and must outlive their use here.
    std::vector<const LuckyWheelRow*> wedges_;
    engine::Tween spin_;
    bool spinning_ = false;
    bool leaving_ = false;
    // Stays -1, which is no valid index, until a wedge is recorded.
    int lastWedge_ = -1;
};

}  // namespace quillo
