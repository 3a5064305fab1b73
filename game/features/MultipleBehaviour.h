#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/storage/Obscured.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/config/NumberText.h"
#include "game/features/IMultipleCallback.h"
#include "game/features/MultipleCountDown.h"
#include "game/features/MultipleItem.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoSoundAudioSource.h"

namespace quillo {

class MultipleManager;

// The coin multiplier panel of the win dialog: a pointer sweeps over five multiplier slots; Claim
// stops it and reports the extra coins of the slot under it, No Thanks (usable two seconds after
// the opening, then counting down ten seconds) declines. Hidden until the host opens it.
class MultipleBehaviour final : public engine::Component {
public:
    static constexpr int kSlotCount = 5;
    static constexpr float kSlotPitch = 112;
    static constexpr float kSweepEnd = 2.5f * kSlotPitch;

    // The host, an ancestor of the panel (the panel dies with it). Set before opening.
    IMultipleCallback* multipleCallback = nullptr;

    // Where the slot row comes from; the process-wide service unless set before the first frame.
    void SetManager(const MultipleManager& manager) { manager_ = &manager; }
    void SetBaseCoin(std::int64_t coins) { baseCoin_ = coins; }
    void DoOpenAnimation(float duration);
    void DoCloseAnimation(float duration, std::function<void()> onComplete);
    // After a video that failed or closed: the sweep and count-down go on where they stopped.
    // Does nothing once the close has started.
    void ResumeMultiple();

    // The slot for a pointer x, or -1 outside the bar.
    static int SlotAt(float x);
    // base x multiplier in single precision, cut toward zero.
    static std::int64_t Multiply(std::int64_t baseCoins, float multiplier);

    std::int64_t MultipliedCoins() const { return multipliedCoin_; }
    bool IsRunning() const { return running_; }
    bool IsClosing() const { return closing_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnOpened();
    void StartSweep();
    void OnClaim();
    void OnNoThanks(const char* eventName);
    void Pause();
    void Stop();
    void SetButtonUsable(engine::Handle<LumoButton>& button, bool usable);
    void FadeAll(const std::vector<engine::Handle<engine::Graphic>>& graphics, float alpha,
                 float duration);

    const MultipleManager* manager_ = nullptr;
    std::array<engine::Handle<MultipleItem>, kSlotCount> items_;
    engine::Handle<engine::Image> pointer_;
    engine::Handle<engine::Node> highLight_;
    engine::Handle<MultipleCountDown> countDown_;
    engine::Handle<LumoButton> claimButton_;
    engine::Handle<LumoButton> noThanksButton_;
    engine::Handle<NumberText> valueText_;
    engine::Handle<LumoSoundAudioSource> runningSound_;
    std::vector<engine::Handle<engine::Graphic>> fadingGraphics_;

    engine::Obscured<std::int64_t> baseCoin_{0};
    engine::Obscured<std::int64_t> multipliedCoin_{0};
    engine::Tween sweep_;
    bool running_ = false;
    bool opening_ = false;
    bool closing_ = false;
    bool paused_ = false;
    // No Thanks or its count-down's end has acted: the other must not act as well.
    bool declined_ = false;
};

}  // namespace quillo
