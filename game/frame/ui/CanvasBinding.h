#pragma once

#include <string_view>

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace quillo {

// Gives every active canvas of the tree under root (root included) the camera and, when one is
// named, the drawing layer. Scenes, dialogs and overlays call it when they are created.
void BindCanvases(engine::Node& root, engine::Camera* camera, std::string_view sortingLayer = {});

}  // namespace quillo
