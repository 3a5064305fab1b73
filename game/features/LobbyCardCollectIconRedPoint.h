#pragma once

#include "engine/core/Component.h"

namespace quillo {

// The red dot on the lobby's card-collection icon: shown while some collected card is marked
// new, checked when it starts and on each change of the new marks. Main thread only.
class LobbyCardCollectIconRedPoint final : public engine::Component {
public:
    static bool ShouldShow();
    void Refresh();

protected:
    void Start() override;
};

}  // namespace quillo
