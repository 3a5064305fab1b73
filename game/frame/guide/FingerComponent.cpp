/*
 * Shows the finger at a given position and loops a two-part vertical tween on its image child. The
 * playing flag outlives the calls, so Start can apply a request that came before it.
 */
#include "game/frame/guide/FingerComponent.h"

#include "engine/core/Node.h"

namespace quillo {

namespace {
// At two half beats of 0.5 s per loop, this lasts about 115 days.
constexpr int kLoops = 10'000'000;
}

void FingerComponent::Bind() {
    if (image_) return;
    engine::Node* child = GetNode().Find("Image");
    image_ = child ? child->GetComponent<engine::Image>() : nullptr;
}

void FingerComponent::Start() {
    // Hides the finger unless an animation was requested before the first Start.
    GetNode().SetActive(playing_);
}

void FingerComponent::PlayFingerAnimation(engine::Vector3 position) {
    sequence_.Kill();
    playing_ = true;
    GetNode().SetActive(true);
    Rect().SetPosition(position);
    // Asked before the overlay was first shown, the component has not woken yet.
    Bind();
    engine::Image* image = image_.Get();
    // Without an image the finger still shows and counts as playing, but does not move.
    if (!image) return;
    engine::Node& hand = image->GetNode();
    // A sequence killed mid-bob leaves the image raised, so it returns to zero before the new one
    // starts; z is kept.
    hand.Rect().SetLocalPosition({0, 0, hand.Rect().localZ});
    sequence_ = engine::NewSequence();
    sequence_.Append(engine::DoLocalMoveY(hand, kLift, kHalfBeat).SetEase(engine::Ease::Linear))
        .Append(engine::DoLocalMoveY(hand, 0, kHalfBeat).SetEase(engine::Ease::Linear));
    sequence_.SetLoops(kLoops).SetLink(GetNode());
}

void FingerComponent::StopFingerAnimation() {
    sequence_.Kill();
    playing_ = false;
    GetNode().SetActive(false);
}

}  // namespace quillo
