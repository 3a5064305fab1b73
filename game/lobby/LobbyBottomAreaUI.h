#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace quillo {

// The lobby's bottom bar ("BottomArea"); in a debug build its button passes the next level with
// three stars, to reach later levels quickly. Main thread only.
class LobbyBottomAreaUI final : public engine::Component {
public:
    void OnLevelPassClick();

    engine::Node* LevelPassButton() const { return levelPass_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::Node> levelPass_;
};

}  // namespace quillo
