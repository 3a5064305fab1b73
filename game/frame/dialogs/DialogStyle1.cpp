/*
 * Forwards opening and closing to the animation component found on, or added to, the dialog's own
 * node; with no animation bound, done is called at once so its caller still proceeds.
 */
#include "game/frame/dialogs/DialogStyle1.h"

#include <utility>

namespace quillo {

void DialogStyle1::BindAnimation() {
    animation_ = GetNode().GetOrAddComponent<DialogStyle1Animation>();
}

void DialogStyle1::PlayOpen(std::function<void()> done) {
    if (auto* animation = animation_.Get()) {
        animation->PlayOpenAnimation(std::move(done));
    } else if (done) {
        done();
    }
}

void DialogStyle1::PlayClose(std::function<void()> done) {
    if (auto* animation = animation_.Get()) {
        animation->PlayCloseAnimation(std::move(done));
    } else if (done) {
        done();
    }
}

}  // namespace quillo
