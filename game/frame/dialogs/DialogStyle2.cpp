/*
 * Picks the opening animation from the data the dialog was opened with, while closing takes the
 * same path for both styles.
 */
#include "game/frame/dialogs/DialogStyle2.h"

#include <utility>

namespace quillo {

void DialogStyle2::Start() {
    // Read before the base Start, so an opening begun from there already sees the style; PlayOpen
    // treats null options as Pop.
    options_ = DataAs<DialogStyle2Data>();
    AnimatedDialog::Start();
}

void DialogStyle2::BindAnimation() {
    animation_ = GetNode().GetOrAddComponent<DialogStyle2Animation>();
}

void DialogStyle2::PlayOpen(std::function<void()> done) {
    DialogStyle2Animation* animation = animation_.Get();
    if (!animation) {
        if (done) done();
        return;
    }
    if (options_ && options_->openStyle == DialogOpenStyle::Slider) {
        animation->PlaySliderOpenAnimation(std::move(done));
    } else {
        animation->PlayPopOpenAnimation(std::move(done));
    }
}

void DialogStyle2::PlayClose(std::function<void()> done) {
    if (auto* animation = animation_.Get()) {
        animation->PlayPopCloseAnimation(std::move(done));
    } else if (done) {
        done();
    }
}

}  // namespace quillo
