#pragma once

#include "game/frame/dialogs/DialogAnimation.h"

namespace quillo {

// The open and close of DialogStyle1 and DialogStyle3: the backdrop fades in while the panel
// scales from 0.3 past 1.05 to 1; closing fades the backdrop out while the panel shrinks to 0.
class ScaleFadeAnimation : public DialogAnimation {
public:
    static constexpr float kStepSeconds = 0.333f;
    static constexpr float kStartScale = 0.3f;
    static constexpr float kOvershootScale = 1.05f;

    void PlayOpenAnimation(Callback completeCallback);
    void PlayCloseAnimation(Callback completeCallback);

protected:
    // The alpha the fade aims at, and the alpha the open ends on.
    ScaleFadeAnimation(float fadeTarget, float openAlpha)
        : fadeTarget_(fadeTarget), openAlpha_(openAlpha) {}

private:
    float fadeTarget_;
    float openAlpha_;
};

// The backdrop fades towards 0.8 and ends on 200/255.
class DialogStyle1Animation final : public ScaleFadeAnimation {
public:
    static constexpr float kOpenAlpha = 200.0f / 255.0f;
    DialogStyle1Animation() : ScaleFadeAnimation(0.8f, kOpenAlpha) {}
};

// The backdrop only fades to 0.3.
class DialogStyle3Animation final : public ScaleFadeAnimation {
public:
    static constexpr float kOpenAlpha = 0.3f;
    DialogStyle3Animation() : ScaleFadeAnimation(kOpenAlpha, kOpenAlpha) {}
};

}  // namespace quillo
