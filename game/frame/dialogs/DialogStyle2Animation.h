#pragma once

#include "game/frame/dialogs/DialogAnimation.h"

namespace quillo {

// The open and close of DialogStyle2: a quick pop (scale 1.1, 0.9, 1) or a slide in from the
// left past its place and back; closing hides the panel at once and fades the backdrop.
class DialogStyle2Animation final : public DialogAnimation {
public:
    static constexpr float kOpenAlpha = 200.0f / 255.0f;
    static constexpr float kSlideFrom = -1080;
    static constexpr float kSlideOvershoot = 72;

    void PlayPopOpenAnimation(Callback completeCallback);
    void PlaySliderOpenAnimation(Callback completeCallback);
    void PlayPopCloseAnimation(Callback completeCallback);
    void PlaySliderCloseAnimation(Callback completeCallback);

private:
    void AppendColorFade(float alpha, float seconds);
    void AppendMoveX(float x, float seconds, bool join = false);
    void SetRootX(float x);
};

}  // namespace quillo
