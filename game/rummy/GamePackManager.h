#pragma once

#include "engine/core/Component.h"

namespace quillo {

// May find a card-collection pack while the human plays; the win dialog grants it.
class GamePackManager final : public engine::Component {
public:
    // After each landed discard of the human.
    void CollectPack();
    // The win dialog: grants the pack found, if any.
    void PackGot();
};

}  // namespace quillo
