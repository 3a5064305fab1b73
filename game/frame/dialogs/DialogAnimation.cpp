/*
 * Builds the one tween sequence that a dialog animation runs on its backdrop and panel. An
 * animation calls Restart first, then adds its steps, and hands its end state and callback to
 * Finish. A missing backdrop or panel is skipped, with a gap in place of an appended tween.
 */
#include "game/frame/dialogs/DialogAnimation.h"

#include <utility>

#include "engine/core/Node.h"

namespace quillo {

void DialogAnimation::Awake() {
    if (engine::Node* bg = GetNode().Find("Canvas/BannerSafeArea/ImageBg")) {
        backdrop_ = bg->GetOrAddComponent<engine::Image>();
    }
    root_ = engine::Handle<engine::Node>(GetNode().Find("Canvas/SafeArea/Root"));
}

engine::Sequence& DialogAnimation::Restart() {
    // Completing the old sequence runs its end state and callback now, before the new one takes
    // its place.
    sequence_.Kill(true);
    sequence_ = engine::NewSequence();
    sequence_.SetIgnoreTimeScale(true).SetLink(GetNode());
    return sequence_;
}

void DialogAnimation::Finish(std::function<void()> endState, Callback complete) {
    // The end state comes first, so the callback already sees the final values.
    sequence_.OnComplete([endState = std::move(endState), complete = std::move(complete)] {
        endState();
        if (complete) complete();
    });
}

void DialogAnimation::SetBackdropAlpha(float alpha) {
    if (engine::Image* bg = backdrop_.Get()) bg->color.a = alpha;
}

void DialogAnimation::SetRootScale(float scale) {
    if (engine::Node* root = root_.Get()) root->Rect().SetUniformScale(scale);
}

void DialogAnimation::Add(engine::Tween tween, bool join) {
    if (join) {
        sequence_.Join(tween);
    } else {
        sequence_.Append(tween);
    }
}

void DialogAnimation::AddGap(float seconds, bool join) {
    if (!join) sequence_.AppendInterval(seconds);
}

void DialogAnimation::AppendFade(float alpha, float seconds, bool join) {
    if (engine::Image* bg = backdrop_.Get()) {
        Add(engine::DoFade(*bg, alpha, seconds), join);
    } else {
        AddGap(seconds, join);
    }
}

void DialogAnimation::AppendScale(float scale, float seconds, bool join) {
    if (engine::Node* root = root_.Get()) {
        Add(engine::DoScale(*root, scale, seconds), join);
    } else {
        AddGap(seconds, join);
    }
}

}  // namespace quillo
