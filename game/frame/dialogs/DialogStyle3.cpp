/*
 * Hands done over to the bound DialogStyle3Animation, or calls it directly when none is bound; the
 * check before that call matters because invoking an empty std::function throws.
 */
#include "game/frame/dialogs/DialogStyle3.h"

#include <utility>

namespace quillo {

void DialogStyle3::BindAnimation() {
    animation_ = GetNode().GetOrAddComponent<DialogStyle3Animation>();
}

void DialogStyle3::PlayOpen(std::function<void()> done) {
    if (auto* animation = animation_.Get()) {
        animation->PlayOpenAnimation(std::move(done));
    } else if (done) {
        done();
    }
}

void DialogStyle3::PlayClose(std::function<void()> done) {
    if (auto* animation = animation_.Get()) {
        animation->PlayCloseAnimation(std::move(done));
    } else if (done) {
        done();
    }
}

}  // namespace quillo
