#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace quillo {

// The argument of the feature unlock dialog.
struct DlgUnlockData {
    // Where the icon flies on the tap, in world space.
    engine::Vector3 targetPosition{};
    // The feature's icon; null when it could not be loaded (the ceremony goes on without it).
    std::shared_ptr<engine::Sprite> icon;
    // Runs once the icon has arrived, before the dialog closes.
    std::function<void()> onClose;
};

}  // namespace quillo
