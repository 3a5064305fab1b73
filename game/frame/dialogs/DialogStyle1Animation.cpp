/*
 * Queues the tweens between Restart and Finish; a scale passed true for join runs alongside the
 * fade queued before it.
 */
#include "game/frame/dialogs/DialogStyle1Animation.h"

#include "engine/core/Node.h"

namespace quillo {

void ScaleFadeAnimation::PlayOpenAnimation(Callback completeCallback) {
    Restart();
    SetBackdropAlpha(0);
    SetRootScale(kStartScale);
    // For DialogStyle1 the fade aims at 0.8 and the end state then sets 200/255, about 0.784; the
    // two scale steps take 0.666 seconds together.
    AppendFade(fadeTarget_, kStepSeconds);
    AppendScale(kOvershootScale, kStepSeconds, true);
    AppendScale(1, kStepSeconds);
    Finish(
        [this] {
            SetBackdropAlpha(openAlpha_);
            SetRootScale(1);
        },
        std::move(completeCallback));
}

void ScaleFadeAnimation::PlayCloseAnimation(Callback completeCallback) {
    Restart();
    AppendFade(0, kStepSeconds);
    AppendScale(0, kStepSeconds, true);
    Finish(
        [this] {
            if (engine::Node* root = Root()) root->SetActive(false);
            SetBackdropAlpha(0);
        },
        std::move(completeCallback));
}

}  // namespace quillo
