#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/guide/GuideStep.h"
#include "game/frame/ui/IButtonClickAudio.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace quillo {

class LumoButton;
class LumoSoundAudioSource;

// The level start's winnings multiplier ("WinningFrame"): Standard, x2 or x4 (2 to the exponent
// e), the higher steps unlocked by the highest level reached, and the one-time reveal of each
// step when it unlocks. The choice is kept in the user cache. Main thread only.
class LevelStartWinning final : public engine::Component, public IButtonClickAudio {
public:
    static constexpr float kRevealDelay = 0.5f;
    static constexpr int kHighestExponent = 2;

    // Binds the look to the stored choice and runs a due reveal; the dialog calls it when it
    // starts.
    void Begin();
    void Refresh();
    void OnAddClick();
    void OnMinusClick();
    void PlayButtonClickAudio(LumoButton& button) override;

    int Exponent() const { return exponent_; }
    bool X2Locked() const { return x2Locked_; }
    bool X4Locked() const { return x4Locked_; }
    LumoButton* AddButton() const { return add_.Get(); }
    LumoButton* MinusButton() const { return minus_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Reveal {
        GuideStep step;
        bool unlockedByLevel;
        bool (*revealed)();
        void (*setRevealed)();
        bool (*guided)();
        void (*setGuided)();
        const char* text;
    };
    void RunReveal(const Reveal& reveal);
    void FinishReveal(const Reveal& reveal);
    void Step(int delta);

    engine::Handle<LumoButton> add_;
    engine::Handle<LumoButton> minus_;
    engine::Handle<engine::Text> winningText_;
    engine::Handle<engine::Image> winningImage_;
    engine::Handle<engine::Text> unlockLevel1_;
    engine::Handle<engine::Text> unlockLevel2_;
    engine::Handle<engine::Node> unlock1_;
    engine::Handle<engine::Node> unlock2_;
    engine::Handle<LumoSoundAudioSource> addAudio_;
    engine::Handle<LumoSoundAudioSource> minusAudio_;
    engine::Tween reveal2_;
    engine::Tween reveal4_;
    int exponent_ = 0;
    int highest_ = kHighestExponent;
    bool x2Locked_ = true;
    bool x4Locked_ = true;
};

}  // namespace quillo
