/*
 * Plays a squash-and-stretch wobble on its node whenever a periodic check asks for it. Start sets
 * up a repeating timer, the timer asks checkFunc, and a true answer runs DoWaveShakeAnimation,
 * which builds a new tween sequence.
 */
#include "game/frame/ui/WaveShakeComponent.h"

#include "engine/core/Node.h"

namespace quillo {

namespace {
// At 5 s a round this makes 500,000,000 s, over 15 years, so in practice the timer does not run
// out.
constexpr int kTimerRepeats = 100'000'000;
constexpr float kStep = 0.3f;
}  // namespace

void WaveShakeComponent::Start() {
    timer_ = engine::DelayedCall(
        kCheckInterval,
        [self = engine::Handle<WaveShakeComponent>(this)] {
            WaveShakeComponent* wave = self.Get();
            // An unset checkFunc counts as "no", so the owner may assign it after Start.
            if (wave && wave->checkFunc && wave->checkFunc()) wave->DoWaveShakeAnimation();
        },
        true);
    timer_.SetLoops(kTimerRepeats).SetLink(GetNode());
}

void WaveShakeComponent::DoWaveShakeAnimation() {
    // A wobble still running is stopped first, so that two sequences never scale the node at once.
    sequence_.Kill();
    engine::Node& node = GetNode();
    auto squash = [&](float x, float y) {
        return engine::DoScale(node, engine::Vector3{x, y, node.Rect().localScale.z}, kStep)
            .SetEase(engine::Ease::Linear);
    };
    auto settle = [&](engine::Ease ease) {
        return engine::DoScale(node, 1.0f, kStep).SetEase(ease);
    };
    // Seven steps of 0.3 s and one pause of 0.1 s make 2.2 s, so a wobble started by the timer is
    // over before the next check.
    sequence_ = engine::NewSequence();
    sequence_.Append(squash(0.98f, 1.1f))
        .AppendInterval(0.1f)
        .Append(squash(1.2f, 0.9f))
        .Append(settle(engine::Ease::Linear))
        .Append(squash(1.1f, 0.95f))
        .Append(settle(engine::Ease::Linear))
        .Append(squash(1.05f, 0.98f))
        .Append(settle(engine::Ease::OutQuart));
    sequence_.SetLink(node);
}

}  // namespace quillo
