#pragma once

#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// Registers the table's dialogs when the table scene starts, and keeps the declare board's
// trees loaded while the table lives, so the round's end does not wait for them.
class GameSceneLauncher final : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    AssetGroup assetGroup_;
};

}  // namespace quillo
