#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo {

// What DialogStyle1, DialogStyle2 and DialogStyle3 share: the close button on
// "Canvas/SafeArea/Root/ImageClose" wired to OnCloseClick, an open animation that starts with
// the dialog and ends in OnOpened, and a close that plays its animation before the dialog is
// destroyed. Each style supplies its animations.
class AnimatedDialog : public DialogBehaviour {
public:
    // Plays the close animation, then destroys the dialog and runs onClosed (when given) in
    // the same frame. A second close during the first completes the first at once and runs
    // only the second's action.
    void Close(std::function<void()> onClosed) override;
    bool IsClosing() const override;

    // The open animation has finished.
    virtual void OnOpened() {}
    // The close button's action (the back key's too, in most dialogs).
    virtual void OnCloseClick() { Close(nullptr); }

    LumoButton* CloseButton() const { return closeButton_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Adds (or finds) the style's animation component.
    virtual void BindAnimation() = 0;
    virtual void PlayOpen(std::function<void()> done) = 0;
    virtual void PlayClose(std::function<void()> done) = 0;
    // Styles 1 and 3 keep the backdrop clear of the banner ad.
    virtual bool KeepsClearOfBanner() const { return true; }

private:
    void OnCloseAnimationComplete();

    engine::Handle<LumoButton> closeButton_;
    std::function<void()> closeCallback_;
    bool closing_ = false;
};

}  // namespace quillo
