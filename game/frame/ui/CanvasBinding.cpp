#include "game/frame/ui/CanvasBinding.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace quillo {

void BindCanvases(engine::Node& root, engine::Camera* camera, std::string_view sortingLayer) {
    for (engine::Canvas* canvas : root.GetComponentsInChildren<engine::Canvas>()) {
        canvas->SetWorldCamera(camera);
        if (!sortingLayer.empty()) canvas->sortingLayerName = std::string(sortingLayer);
    }
}

}  // namespace quillo
