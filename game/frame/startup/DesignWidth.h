#pragma once

namespace engine {
class Node;
}

namespace quillo {

// Layouts are drawn for a screen 720 units wide.
inline constexpr float kDefaultDesignWidth = 720;

// The reference width of the layout scaler of the canvas the node draws in; 720 when there is
// none.
float DesignWidthOf(const engine::Node& node);

}  // namespace quillo
