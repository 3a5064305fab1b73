#pragma once

#include "engine/core/Component.h"

namespace quillo {

// Registers the table's dialogs when the table scene starts.
class GameSceneLauncher final : public engine::Component {
protected:
    void Start() override;
};

}  // namespace quillo
