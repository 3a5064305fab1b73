/*
 * Polls an owner-supplied check on a repeating timer and shows or hides the dot's node to match.
 * The timer is linked to the node and reaches the component through a handle.
 */
#include "game/frame/ui/RedPointComponent.h"

#include "engine/core/Node.h"

namespace quillo {

namespace {
// At five seconds a round, this lasts over 15 years.
constexpr int kTimerRepeats = 100'000'000;
}

void RedPointComponent::Awake() {
    for (engine::Node* child : GetNode().Children()) {
        if (child->Name() == "ImageRedPoint") {
            redPoint_ = child->GetComponent<engine::Image>();
            // The first child of that name ends the search, even without an image.
            break;
        }
    }
}

void RedPointComponent::Start() {
    // An owner that set no check yet leaves the dot hidden until it does.
    Check();
    timer_ = engine::DelayedCall(
        kCheckInterval,
        [self = engine::Handle<RedPointComponent>(this)] {
            if (RedPointComponent* red = self.Get()) red->Check();
        },
        true);
    timer_.SetLoops(kTimerRepeats).SetLink(GetNode());
}

void RedPointComponent::Check() {
    engine::Image* dot = redPoint_.Get();
    if (!dot) return;
    dot->GetNode().SetActive(checkFunc && checkFunc());
}

}  // namespace quillo
