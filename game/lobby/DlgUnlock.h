#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo {

class LockBreaker;
class LumoSoundAudioSource;

// The ceremony of a feature unlock: the lock shakes and breaks, a light flashes, the feature's
// icon fades in with a ding and "tap" is offered; the tap flies the icon to the lobby's column,
// then runs the caller's action and closes. The back key closes at once and skips the action.
// Opened with a DlgUnlockData. Main thread only.
class DlgUnlock final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "Common_DialogUnlock";
    static constexpr float kFlashDelay = 0.06f;
    static constexpr float kFlashGrow = 0.18f;
    static constexpr float kFlashSettle = 0.06f;
    static constexpr float kRevealDelay = 0.12f;
    static constexpr float kRevealTime = 0.3f;
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kAutoPlayTapDelay = 1;

    void OnBackEventEnter() override;
    void OnBgClick();

    LockBreaker* Breaker() const { return breaker_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnShakeDone();

    engine::Handle<LumoButton> bgButton_;
    engine::Handle<engine::Node> bgLight_;
    engine::Handle<engine::Image> item_;
    engine::Handle<engine::Node> tap_;
    engine::Handle<LumoSoundAudioSource> ding_;
    engine::Handle<LockBreaker> breaker_;
    engine::Vector3 target_{};
    std::function<void()> onClose_;
    bool tapped_ = false;
};

}  // namespace quillo
