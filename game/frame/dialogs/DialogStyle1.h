#pragma once

#include "game/frame/dialogs/AnimatedDialog.h"
#include "game/frame/dialogs/DialogStyle1Animation.h"

namespace quillo {

// The standard dialog: the backdrop fades to 200/255 while the panel scales in from 0.3 past
// 1.05; it closes by fading out and shrinking to nothing.
class DialogStyle1 : public AnimatedDialog {
public:
    DialogStyle1Animation* Animation() const { return animation_.Get(); }

protected:
    void BindAnimation() override;
    void PlayOpen(std::function<void()> done) override;
    void PlayClose(std::function<void()> done) override;

private:
    engine::Handle<DialogStyle1Animation> animation_;
};

}  // namespace quillo
