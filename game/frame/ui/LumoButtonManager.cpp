/*
 * Tracks held buttons in a list where an entry leaves by release, by timer or by its button's
 * destruction. The timer keeps a press whose release never arrives from blocking other clicks for
 * good.
 */
#include "game/frame/ui/LumoButtonManager.h"

#include <algorithm>

#include "game/frame/ui/LumoButton.h"

namespace quillo {

LumoButtonManager& LumoButtonManager::Instance() {
    static LumoButtonManager instance;
    return instance;
}

void LumoButtonManager::Press(LumoButton* button) {
    DropDestroyed();
    if (!button) return;
    auto same = [button](const Entry& e) { return e.button.Get() == button; };
    // A repeated press adds no second entry and doesn't extend the first one's timer.
    if (std::any_of(pressed_.begin(), pressed_.end(), same)) return;
    engine::Handle<LumoButton> handle(button);
    engine::Tween expiry = engine::DelayedCall(
        kPressExpiry,
        [this, handle] {
            std::erase_if(pressed_,
                          [&](const Entry& e) { return !e.button || e.button == handle; });
        },
        true);
    pressed_.push_back({handle, expiry});
}

void LumoButtonManager::Release(LumoButton* button) {
    auto it = std::find_if(pressed_.begin(), pressed_.end(),
                           [button](const Entry& e) { return e.button.Get() == button; });
    if (it == pressed_.end()) return;
    // Copied out because erasing destroys the entry. Left running, the timer could remove a later
    // press of the same button too early.
    engine::Tween expiry = it->expiry;
    pressed_.erase(it);
    expiry.Kill();
}

bool LumoButtonManager::AnyPressed() {
    DropDestroyed();
    return !pressed_.empty();
}

void LumoButtonManager::DropDestroyed() {
    std::erase_if(pressed_, [](const Entry& e) { return !e.button; });
}

}  // namespace quillo
