/*
 * Draws the dimming image with a rounded rectangular hole over another node. The hole's corners
 * are brought into this image's local space and boxed, four quads fill the area around that box,
 * and four fans round its corners. Every vertex takes its UV from its place in the full rectangle,
 * so the sprite stays continuous across the pieces. Without an active hole node the plain image is
 * drawn.
 */
#include "game/frame/guide/GuideDimImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Node.h"

namespace quillo {

namespace {

// Each quarter circle has 9 arc points, 11.25 degrees apart, joined to the corner by 8 triangles.
constexpr int kCornerSegments = 8;

struct Region {
    engine::Rect bounds;
    engine::UvRect uv;
    engine::Color32 color;
    engine::VertexHelper& vh;

    engine::Vector2 UvAt(engine::Vector2 p) const {
        // A rectangle of zero width or height would divide by zero, so it uses the minimum UV.
        float tx = bounds.width != 0 ? (p.x - bounds.x) / bounds.width : 0;
        float ty = bounds.height != 0 ? (p.y - bounds.y) / bounds.height : 0;
        return {uv.uMin + (uv.uMax - uv.uMin) * tx, uv.vMin + (uv.vMax - uv.vMin) * ty};
    }
    void Quad(engine::Vector2 min, engine::Vector2 max) {
        // A hole flush with an edge leaves no strip on that side, so nothing is added.
        if (max.x <= min.x || max.y <= min.y) return;
        int first = vh.CurrentVertCount();
        for (engine::Vector2 p :
             {min, engine::Vector2{min.x, max.y}, max, engine::Vector2{max.x, min.y}}) {
            vh.AddVert(p, color, UvAt(p));
        }
        vh.AddTriangle(first, first + 1, first + 2);
        vh.AddTriangle(first + 2, first + 3, first);
    }
    // The part of the r x r square at `corner` outside the quarter circle around `centre`.
    void Fillet(engine::Vector2 corner, engine::Vector2 centre, float radius, float fromDegrees) {
        if (radius <= 0) return;
        int first = vh.CurrentVertCount();
        vh.AddVert(corner, color, UvAt(corner));
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = (fromDegrees + 90.0f * static_cast<float>(i) / kCornerSegments) *
                      std::numbers::pi_v<float> / 180.0f;
            engine::Vector2 p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
            vh.AddVert(p, color, UvAt(p));
        }
        // The fan turns clockwise, the same way as the triangles in Quad.
        for (int i = 1; i <= kCornerSegments; ++i) vh.AddTriangle(first, first + i, first + i + 1);
    }
};

}  // namespace

void GuideDimImage::OnPopulateMesh(engine::VertexHelper& vh) {
    engine::Node* hole = hole_.Get();
    if (!hole || !hole->ActiveInHierarchy()) {
        engine::Image::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    const engine::Rect own = Rect().LocalRect();
    // The bounds start inverted, low at the maximum and high at the minimum, so the corners pull
    // them into place.
    engine::Vector2 lo{own.Max()};
    engine::Vector2 hi{own.Min()};
    for (const engine::Vector3& corner : hole->Rect().GetWorldCorners()) {
        // A rotated hole node yields the upright box around its four corners.
        engine::Vector3 p = Rect().InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A hole wholly outside collapses to zero size at the edge, and the strips then cover the
    // whole image.
    lo = {std::clamp(lo.x, own.x, own.Max().x), std::clamp(lo.y, own.y, own.Max().y)};
    hi = {std::clamp(hi.x, own.x, own.Max().x), std::clamp(hi.y, own.y, own.Max().y)};

    Region region{own, sprite ? sprite->OuterUV() : engine::UvRect{0, 0, 1, 1},
                  engine::ToColor32(color), vh};
    // Bottom and top strips span the full width, and the side strips fill only the hole's height,
    // so no area is covered twice. For an image from (0,0) to (100,100) and a hole from (30,40) to
    // (60,70), they cover y 0 to 40, y 70 to 100, then x 0 to 30 and x 60 to 100 between them.
    region.Quad(own.Min(), {own.Max().x, lo.y});
    region.Quad({own.x, hi.y}, own.Max());
    region.Quad({own.x, lo.y}, {lo.x, hi.y});
    region.Quad({hi.x, lo.y}, {own.Max().x, hi.y});
    // Capped at half the shorter side so that the fillets do not overlap: a 30 by 30 hole with
    // radius 20 gets 15 and becomes a circle.
    float r = std::min({holeCornerRadius, (hi.x - lo.x) / 2, (hi.y - lo.y) / 2});
    if (r <= 0) return;
    // The start angle faces the corner: here the arc runs from 180 to 270 degrees, from the left
    // edge of the hole to its bottom edge.
    region.Fillet(lo, {lo.x + r, lo.y + r}, r, 180);
    region.Fillet({hi.x, lo.y}, {hi.x - r, lo.y + r}, r, 270);
    region.Fillet(hi, {hi.x - r, hi.y - r}, r, 0);
    region.Fillet({lo.x, hi.y}, {lo.x + r, hi.y - r}, r, 90);
}

}  // namespace quillo
