/*
 * Drives a dialog from its open animation to its animated close. The derived style plays the
 * animations, and their completions come back here through handles, so they do nothing once the
 * dialog is gone.
 */
#include "game/frame/dialogs/AnimatedDialog.h"

#include <utility>

#include "engine/core/Node.h"
#include "game/frame/ui/LumoBannerSafeArea.h"

namespace quillo {

void AnimatedDialog::Awake() {
    DialogBehaviour::Awake();
    BindAnimation();
    if (engine::Node* close = GetNode().Find("Canvas/SafeArea/Root/ImageClose")) {
        closeButton_ = close->GetOrAddComponent<LumoButton>();
        engine::Handle<AnimatedDialog> self(this);
        closeButton_->onClick.AddListener(*this, [self] {
            if (self) self->OnCloseClick();
        });
    }
    if (KeepsClearOfBanner()) {
        if (engine::Node* safeArea = GetNode().Find("Canvas/BannerSafeArea")) {
            safeArea->GetOrAddComponent<LumoBannerSafeArea>();
        }
    }
}

void AnimatedDialog::Start() {
    DialogBehaviour::Start();
    engine::Handle<AnimatedDialog> self(this);
    PlayOpen([self] {
        if (self) self->OnOpened();
    });
}

void AnimatedDialog::OnDestroy() {
    DialogBehaviour::OnDestroy();
    closeCallback_ = nullptr;
}

void AnimatedDialog::Close(std::function<void()> onClosed) {
    closing_ = true;
    // Stored before PlayClose, because completing a running close in there calls
    // OnCloseAnimationComplete at once, which takes whatever action is stored.
    closeCallback_ = std::move(onClosed);
    engine::Handle<AnimatedDialog> self(this);
    PlayClose([self] {
        if (self) self->OnCloseAnimationComplete();
    });
}

bool AnimatedDialog::IsClosing() const {
    return closing_ || DialogBehaviour::IsClosing();
}

void AnimatedDialog::OnCloseAnimationComplete() {
    // Names the base version, since the override would start the animation again.
    DialogBehaviour::Close(nullptr);
    // The field is emptied before the call, so the action runs once even if another completion
    // follows.
    if (auto callback = std::exchange(closeCallback_, nullptr)) callback();
}

}  // namespace quillo
