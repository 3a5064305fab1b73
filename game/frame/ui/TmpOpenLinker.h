#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Camera.h"
#include "platform/OsBridge.h"

namespace quillo {

// Opens the link of its rich-text label under a click ("<link=https://...>terms</link>").
// Only https and mailto addresses are handed to the system; anything else is refused and logged.
// Main thread only.
class TmpOpenLinker final : public engine::Component, public engine::IPointerClickHandler {
public:
    const engine::Camera* EventCamera() const { return eventCamera_.Get(); }

    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Camera> eventCamera_;
};

}  // namespace quillo
