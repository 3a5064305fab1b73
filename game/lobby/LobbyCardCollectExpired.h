#pragma once

#include "engine/core/Component.h"

namespace quillo {

// Hides the card-collection icon's season parts once the season has ended, also when a fetched
// remote value ends it while the lobby is open. Main thread only.
class LobbyCardCollectExpired final : public engine::Component {
public:
    void Refresh();

protected:
    void Start() override;
};

}  // namespace quillo
