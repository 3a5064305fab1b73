/*
 * Builds the pop and slide sequences from backdrop fades and panel scales or moves. Each one calls
 * Restart, queues its steps and ends with Finish, which receives the resting state and the
 * caller's callback. Steps passed true for join share the time of the step before.
 */
#include "game/frame/dialogs/DialogStyle2Animation.h"

#include "engine/core/Node.h"

namespace quillo {

void DialogStyle2Animation::AppendColorFade(float alpha, float seconds) {
    engine::Image* bg = Backdrop();
    if (!bg) {
        // A gap of equal length keeps the timing, and gives the joined panel step something to run
        // beside.
        AddGap(seconds, false);
        return;
    }
    engine::Color target = bg->color;
    target.a = alpha;
    Add(engine::DoColor(*bg, target, seconds), false);
}

void DialogStyle2Animation::AppendMoveX(float x, float seconds, bool join) {
    if (engine::Node* root = Root()) {
        Add(engine::DoLocalMoveX(*root, x, seconds), join);
    } else {
        AddGap(seconds, join);
    }
}

void DialogStyle2Animation::SetRootX(float x) {
    engine::Node* root = Root();
    if (!root) return;
    engine::Vector3 at = root->Rect().LocalPosition();
    root->Rect().SetLocalPosition({x, at.y, 0});
}

void DialogStyle2Animation::PlayPopOpenAnimation(Callback completeCallback) {
    Restart();
    SetBackdropAlpha(0);
    AppendColorFade(kOpenAlpha, 0.1162f);
    AppendScale(1.1f, 0.1162f, true);
    AppendScale(0.9f, 0.083f);
    AppendScale(1, 0.0664f);
    Finish(
        [this] {
            SetBackdropAlpha(kOpenAlpha);
            SetRootScale(1);
        },
        std::move(completeCallback));
}

void DialogStyle2Animation::PlaySliderOpenAnimation(Callback completeCallback) {
    Restart();
    SetRootX(kSlideFrom);
    SetBackdropAlpha(0);
    // The panel goes from -1080 to 72 in 1.2 seconds, then back to 0 in 0.5, so opening takes 1.7
    // seconds.
    AppendColorFade(kOpenAlpha, 1.2f);
    AppendMoveX(kSlideOvershoot, 1.2f, true);
    AppendMoveX(0, 0.5f);
    Finish(
        [this] {
            SetBackdropAlpha(kOpenAlpha);
            SetRootX(0);
        },
        std::move(completeCallback));
}

void DialogStyle2Animation::PlayPopCloseAnimation(Callback completeCallback) {
    Restart();
    if (engine::Node* root = Root()) root->SetActive(false);
    AppendFade(0, 0.1162f);
    Finish([this] { SetBackdropAlpha(0); }, std::move(completeCallback));
}

void DialogStyle2Animation::PlaySliderCloseAnimation(Callback completeCallback) {
    Restart();
    AppendFade(0, 0.2f);
    // The signs are flipped to leave on the right: from 0 the panel dips to -72, then runs to
    // 1080.
    AppendMoveX(-kSlideOvershoot, 0.2f, true);
    AppendMoveX(-kSlideFrom, 0.5f);
    Finish([this] { SetBackdropAlpha(0); }, std::move(completeCallback));
}

}  // namespace quillo
