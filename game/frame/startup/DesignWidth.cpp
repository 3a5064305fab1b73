#include "game/frame/startup/DesignWidth.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace quillo {

float DesignWidthOf(const engine::Node& node) {
    auto* canvas = node.GetComponentInParent<engine::Canvas>();
    if (!canvas) return kDefaultDesignWidth;
    if (auto* scaler = canvas->RootCanvas()->GetComponent<engine::CanvasScaler>()) {
        return scaler->referenceResolution.x;
    }
    if (auto* scaler = node.GetComponentInParent<engine::CanvasScaler>()) {
        return scaler->referenceResolution.x;
    }
    return kDefaultDesignWidth;
}

}  // namespace quillo
