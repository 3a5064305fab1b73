#pragma once

#include "engine/core/Component.h"

namespace quillo {

// The only component of the tiny start scene: one frame after it starts it loads the engine scene
// "MainScene" and gives its root the entry component, AppLauncher.
class StartScene final : public engine::Component {
public:
    static constexpr const char* kMainScene = "MainScene";

protected:
    void Start() override;
};

}  // namespace quillo
