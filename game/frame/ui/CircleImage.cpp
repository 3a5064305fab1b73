#include "game/frame/ui/CircleImage.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/ui/RectTransformUtility.h"

namespace quillo {

std::vector<engine::Vector2> CircleImage::RimPoints() const {
    std::vector<engine::Vector2> rim;
    if (segementCount < 1) return rim;
    engine::Vector2 size = Rect().Size();
    engine::Vector2 pivot = Rect().pivot;
    engine::Vector2 centre{size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)};
    const float radius = size.x / 2;
    const float segments = static_cast<float>(segementCount);
    for (int i = 0; i <= segementCount; ++i) {
        float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / segments;
        rim.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return rim;
}

void CircleImage::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    outline_ = RimPoints();
    if (outline_.empty()) return;
    vertexCount_ = segementCount + 2;
    const int filled =
        static_cast<int>(std::nearbyint(fillPercent * static_cast<float>(segementCount) + 2));

    engine::Vector2 size = Rect().Size();
    engine::Vector2 pivot = Rect().pivot;
    engine::UvRect uv = sprite ? sprite->OuterUV() : engine::UvRect{};
    const engine::Color32 own = engine::ToColor32(color);
    const engine::Color32 black{0, 0, 0, 255};

    engine::Vector2 centre{size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)};
    engine::Vector2 centreUv{(uv.uMin + uv.uMax) / 2, (uv.vMin + uv.vMax) / 2};
    engine::Color32 centreColor = own;
    if (fillPercent < 1) {
        auto g = static_cast<std::uint8_t>(static_cast<int>(fillPercent * 255));
        centreColor = {g, g, g, 255};
    }
    vh.AddVert(centre, centreColor, centreUv);

    // Texture points follow the rim at the texture's own scale on each axis.
    const float uPerUnit = size.x != 0 ? (uv.uMax - uv.uMin) / size.x : 0;
    const float vPerUnit = size.y != 0 ? (uv.vMax - uv.vMin) / size.y : 0;
    for (int i = 0; i < static_cast<int>(outline_.size()); ++i) {
        engine::Vector2 offset = outline_[i] - centre;
        engine::Vector2 t{centreUv.x + uPerUnit * offset.x, centreUv.y + vPerUnit * offset.y};
        vh.AddVert(outline_[i], i < filled - 1 ? own : black, t);
    }
    for (int i = 1; i <= vertexCount_ - 2; ++i) vh.AddTriangle(i, 0, i + 1);
}

bool CircleImage::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                         const engine::Camera* eventCamera) const {
    // Hit before the first draw: the rim the draw would build.
    if (outline_.empty()) outline_ = RimPoints();
    engine::Vector2 local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        Rect(), screenPoint, eventCamera);
    return Contains(outline_, local);
}

bool CircleImage::Contains(const std::vector<engine::Vector2>& outline, engine::Vector2 point) {
    const std::size_t n = outline.size();
    if (n < 3) return false;
    int crossings = 0;
    for (std::size_t k = 0; k < n; ++k) {
        engine::Vector2 a = outline[k == 0 ? n - 1 : k - 1];
        engine::Vector2 b = outline[k];
        if ((a.y > point.y) == (b.y > point.y)) continue;
        float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (point.x <= x) ++crossings;
    }
    return crossings % 2 == 1;
}

}  // namespace quillo
