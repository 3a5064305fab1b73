#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace quillo {

// The card collection's place on the lobby's right column ("CardCollectObj"): its button once
// the feature is open, a lock with the level it opens at until then. Main thread only.
class LobbyCardCollectIcon final : public engine::Component {
public:
    // Shows the button or the lock by the feature's state.
    void Unlocked();

    engine::Node* Button() const { return button_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<engine::Node> button_;
    engine::Handle<engine::Node> lock_;
    engine::Handle<engine::Node> lockLabel_;
};

}  // namespace quillo
