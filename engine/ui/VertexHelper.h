#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Colour with each channel rounded from 0..1 to 0..255.
Color32 ToColor32(Color c);

struct UIVertex {
    Vector2 position;  // the graphic's local space, pivot at (0, 0)
    Vector2 uv;        // v upwards
    Color32 color;
};

// The mesh a graphic builds: vertices in local space and triangles over them.
class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(Vector2 position, Color32 color, Vector2 uv) {
        vertices_.push_back({position, uv, color});
    }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(static_cast<std::uint32_t>(a));
        indices_.push_back(static_cast<std::uint32_t>(b));
        indices_.push_back(static_cast<std::uint32_t>(c));
    }
    // An axis-aligned rectangle: corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Vector2 min, Vector2 max, UvRect uv, Color32 color) {
        int first = CurrentVertCount();
        AddVert({min.x, min.y}, color, {uv.uMin, uv.vMin});
        AddVert({min.x, max.y}, color, {uv.uMin, uv.vMax});
        AddVert({max.x, max.y}, color, {uv.uMax, uv.vMax});
        AddVert({max.x, min.y}, color, {uv.uMax, uv.vMin});
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    std::vector<UIVertex>& Vertices() { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
