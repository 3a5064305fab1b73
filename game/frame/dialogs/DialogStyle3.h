#pragma once

#include "game/frame/dialogs/AnimatedDialog.h"
#include "game/frame/dialogs/DialogStyle1Animation.h"

namespace quillo {

// As DialogStyle1, with a backdrop that only fades to 0.3.
class DialogStyle3 : public AnimatedDialog {
public:
    DialogStyle3Animation* Animation() const { return animation_.Get(); }

protected:
    void BindAnimation() override;
    void PlayOpen(std::function<void()> done) override;
    void PlayClose(std::function<void()> done) override;

private:
    engine::Handle<DialogStyle3Animation> animation_;
};

}  // namespace quillo
