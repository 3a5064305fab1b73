#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/frame/events/IBackEventProcessor.h"

namespace quillo {

// The base of every scene component. It takes the back key from its start on and runs the ready
// action the scene loader gave it when the scene says it is usable. A scene that replaces Start
// calls this Start first, unless it must never receive the back key.
class SceneBehaviour : public engine::Component, public IBackEventProcessor {
public:
    // Runs the ready action when one is set; each scene calls it once it is usable (a scene that
    // calls it twice runs the action twice).
    void RunReadyAction();
    void SetReadyAction(std::function<void()> action) { readyAction_ = std::move(action); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::function<void()> readyAction_;
};

}  // namespace quillo
