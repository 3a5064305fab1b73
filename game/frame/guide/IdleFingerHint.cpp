/*
 * Counts idle time with a repeating timer that Update starts once the screen is untouched, and
 * shows the finger when the count is full. armed_ asks for one timer start, while stopped_ blocks
 * it until BeginDetect.
 */
#include "game/frame/guide/IdleFingerHint.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/core/WeakCallback.h"
#include "engine/input/Input.h"
#include "game/frame/guide/FingerComponent.h"

namespace quillo {

void IdleFingerHint::Awake() {
    if (engine::Node* finger = GetNode().Find("FingerComponent"))
        finger_ = finger->GetOrAddComponent<FingerComponent>();
}

void IdleFingerHint::Start() {
    HideFinger();
}

void IdleFingerHint::OnDestroy() {
    StopPoll();
}

void IdleFingerHint::Update() {
    if (engine::Input::TouchCount() > 0 || engine::Input::GetMouseButtonDown(0)) {
        RestartCount();
    } else if (armed_ && !stopped_) {
        // Started once per arming; starting it every frame would replace the timer before it could
        // fire.
        StartPoll();
        armed_ = false;
    }
}

void IdleFingerHint::RestartCount() {
    idleTime_ = 0;
    StopPoll();
    armed_ = true;
    OnActivityDetected();
}

void IdleFingerHint::BeginDetect(Target target) {
    target_ = std::move(target);
    idleTime_ = 0;
    // The timer itself starts in the next Update without a touch.
    StopPoll();
    armed_ = true;
    stopped_ = false;
}

void IdleFingerHint::StopDetect() {
    StopPoll();
    stopped_ = true;
    HideFinger();
}

void IdleFingerHint::OnActivityDetected() {
    idleTime_ = 0;
    StopPoll();
    HideFinger();
}

void IdleFingerHint::StartPoll() {
    StopPoll();
    poll_ = engine::DelayedCall(kPollStep, engine::BindWeak(this, &IdleFingerHint::Poll));
    poll_.SetLoops(-1).SetLink(GetNode());
}

void IdleFingerHint::StopPoll() {
    poll_.Kill();
}

void IdleFingerHint::Poll() {
    idleTime_ += kPollStep;
    if (idleTime_ < inactivityTime) return;
    // Stopped before the target is asked, so without a target there is no retry until a touch or
    // BeginDetect arms a new count.
    StopPoll();
    FingerComponent* finger = finger_.Get();
    const std::optional<engine::Vector2> at = target_ ? target_() : std::nullopt;
    if (!finger || !at) return;
    finger->PlayFingerAnimation({at->x, at->y, 0});
}

void IdleFingerHint::HideFinger() {
    if (FingerComponent* finger = finger_.Get()) finger->StopFingerAnimation();
}

}  // namespace quillo
