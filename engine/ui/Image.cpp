/*
 * Builds the meshes of sprite and raw-texture images. OnPopulateMesh picks a plain quad, a
 * nine-patch or a partial fill, and each writes positions and matching UVs into the shared
 * VertexHelper. Plain and filled images start from DrawingRect, which may be narrowed to the
 * sprite's aspect; a nine-patch covers the whole local rectangle. Radial fills reduce to a centre,
 * a start angle and a signed sweep that RadialFan turns into triangles.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

UvRect SpriteUv(const Sprite* sprite) {
    return sprite ? sprite->OuterUV() : UvRect{0, 0, 1, 1};
}

// Maps a point to UV by its relative position in the rectangle; an axis of zero length takes the
// minimum UV rather than dividing by zero.
Vector2 UvAt(const engine::Rect& r, const UvRect& uv, Vector2 p) {
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.uMin + (uv.uMax - uv.uMin) * tx, uv.vMin + (uv.vMax - uv.vMin) * ty};
}

// Where a ray from `c` (inside the rectangle or on its edge) at `deg` leaves the rectangle.
Vector2 EdgePoint(const engine::Rect& r, Vector2 c, float deg) {
    float rad = deg * kPi / 180.0f;
    float dx = std::cos(rad), dy = std::sin(rad);
    // Cosine and sine leave tiny remainders at right angles. With `c` on an edge, a remainder
    // pointing at that edge would make t zero and collapse the point onto `c`.
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    float t = 1e30f;
    // The nearest side in the ray's direction wins, hence the minimum over both axes.
    if (dx > 0) t = std::min(t, (r.x + r.width - c.x) / dx);
    if (dx < 0) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 0) t = std::min(t, (r.y + r.height - c.y) / dy);
    if (dy < 0) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// A fan from `c` covering the sector of `sweep` degrees (negative: clockwise) from `start`,
// clipped to the rectangle.
void RadialFan(VertexHelper& vh, const engine::Rect& r, const UvRect& uv, Color32 color, Vector2 c,
               float start, float sweep) {
    float span = std::fabs(sweep);
    float sign = sweep < 0 ? -1.0f : 1.0f;
    std::vector<float> steps{0};
    Vector2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    for (Vector2 k : corners) {
        // A fill centred on a corner has no direction towards that corner.
        if (k.x == c.x && k.y == c.y) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x) * 180.0f / kPi;
        // Degrees from `start` to the corner, measured along the sweep and wrapped into 0 to 360:
        // start 90, clockwise, corner at -135 gives 225.
        float diff = std::fmod((a - start) * sign, 360.0f);
        if (diff < 0) diff += 360.0f;
        // Corners inside the sector become rim points; without them a triangle would cut straight
        // across the rectangle's corner.
        if (diff > 0 && diff < span) steps.push_back(diff);
    }
    steps.push_back(span);
    std::sort(steps.begin(), steps.end());
    // Indices count from here because the helper may already hold vertices.
    int centre = vh.CurrentVertCount();
    vh.AddVert(c, color, UvAt(r, uv, c));
    for (float s : steps) {
        Vector2 p = EdgePoint(r, c, start + sign * s);
        vh.AddVert(p, color, UvAt(r, uv, p));
    }
    // Rim points follow the centre in sweep order, so n of them make n - 1 triangles.
    for (int i = 1; i < static_cast<int>(steps.size()); ++i) {
        vh.AddTriangle(centre, centre + i, centre + i + 1);
    }
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    // A sprite 200 wide at 200 pixels per unit and multiplier 1 becomes 100 canvas units. The
    // lower bound keeps a zero or negative multiplier from breaking the division.
    float k = 100.0f / sprite->PixelsPerUnit() / std::max(pixelsPerUnitMultiplier, 1e-4f);
    RectTransform& rect = Rect();
    // With the anchors together, sizeDelta is the size itself rather than an addition to a
    // stretched span.
    rect.anchorMax = rect.anchorMin;
    rect.sizeDelta = {sprite->Width() * k, sprite->Height() * k};
}

const Texture* Image::MainTexture() const {
    return sprite ? sprite->GetTexture().get() : nullptr;
}

engine::Rect Image::DrawingRect() const {
    engine::Rect r = Rect().LocalRect();
    if (!preserveAspect || !sprite || sprite->Height() <= 0 || r.height <= 0) return r;
    float spriteRatio = sprite->Width() / sprite->Height();
    float rectRatio = r.width / r.height;
    Vector2 pivot = Rect().pivot;
    if (rectRatio > spriteRatio) {
        float w = r.height * spriteRatio;
        // The pivot decides how the spare width is split: a square sprite in a 200 x 100 rectangle
        // with pivot 0.5 is 100 wide and moves 50 to the right.
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = spriteRatio > 0 ? r.width / spriteRatio : r.height;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Color32 c = ToColor32(color);
    // A sliced image without a sprite or borders falls through to the simple quad, where
    // preserveAspect applies again.
    if (type == Type::Sliced && sprite && !sprite->Border().IsZero()) {
        SlicedMesh(vh, c);
    } else if (type == Type::Filled) {
        FilledMesh(vh, c);
    } else {
        SimpleMesh(vh, c);
    }
}

void Image::SimpleMesh(VertexHelper& vh, Color32 c) const {
    engine::Rect r = DrawingRect();
    vh.AddQuad(r.Min(), r.Max(), SpriteUv(sprite.get()), c);
}

void Image::SlicedMesh(VertexHelper& vh, Color32 c) const {
    engine::Rect r = Rect().LocalRect();
    const SpriteBorder& b = sprite->Border();
    float k = 100.0f / sprite->PixelsPerUnit() / std::max(pixelsPerUnitMultiplier, 1e-4f);
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (left + right > r.width && left + right > 0) {
        // Borders 30 and 50 in a width of 40 scale by 0.5 to 15 and 25.
        float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    UvRect outer = sprite->OuterUV(), inner = sprite->InnerUV();
    // Four cut positions per axis pair with four UV cuts, so corners keep their border size while
    // the edges and centre stretch.
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    float us[4] = {outer.uMin, inner.uMin, inner.uMax, outer.uMax};
    float vs[4] = {outer.vMin, inner.vMin, inner.vMax, outer.vMax};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Patches with no area are skipped, such as the middle column once the borders have
            // been shrunk to fit.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            vh.AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                       {us[col], vs[row], us[col + 1], vs[row + 1]}, c);
        }
    }
}

void Image::FilledMesh(VertexHelper& vh, Color32 c) const {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // The caller has already cleared the helper, so an empty fill draws nothing.
    if (fill <= 0) return;
    engine::Rect r = DrawingRect();
    UvRect uv = SpriteUv(sprite.get());
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        engine::Rect part = r;
        UvRect partUv = uv;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * fill;
            // The UV range is cut by the same share as the rectangle, so the sprite is revealed
            // rather than squashed. A fill of 0.25 from the right on a width of 200 draws the last
            // 50 units with the last quarter of the UVs.
            float du = (uv.uMax - uv.uMin) * fill;
            if (fillOrigin == Right) {
                part.x = r.x + r.width - part.width;
                partUv.uMin = uv.uMax - du;
            } else {
                partUv.uMax = uv.uMin + du;
            }
        } else {
            part.height = r.height * fill;
            float dv = (uv.vMax - uv.vMin) * fill;
            if (fillOrigin == Top) {
                part.y = r.y + r.height - part.height;
                partUv.vMin = uv.vMax - dv;
            } else {
                partUv.vMax = uv.vMin + dv;
            }
        }
        vh.AddQuad(part.Min(), part.Max(), partUv, c);
        return;
    }
    // Wraps any origin into 0 to 3; the extra addition is needed because % keeps the sign, so -1
    // becomes 3.
    int origin = ((fillOrigin % 4) + 4) % 4;
    Vector2 centre = r.Center();
    float facing = 0, half = 180;
    if (fillMethod == FillMethod::Radial90) {
        Vector2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
        centre = corners[origin];
        // Points from the chosen corner into the rectangle: 45 degrees from the bottom left, -45
        // from the top left.
        facing = 45.0f - 90.0f * static_cast<float>(origin);
        half = 45;
    } else if (fillMethod == FillMethod::Radial180) {
        Vector2 mids[4] = {{centre.x, r.y},
                           {r.x, centre.y},
                           {centre.x, r.y + r.height},
                           {r.x + r.width, centre.y}};
        centre = mids[origin];
        // Points inward from the middle of the chosen side: up from the bottom, right from the
        // left side.
        facing = 90.0f - 90.0f * static_cast<float>(origin);
        half = 90;
    } else {
        float starts[4] = {-90, 0, 90, 180};
        facing = starts[origin] + 180.0f;  // the sector grows from the origin's direction
        half = 180;
    }
    // The full sector spans `half` on either side of `facing`, and the fill begins at one end of
    // it. Radial90 from the bottom left, clockwise at 0.5, starts at 90 degrees and sweeps -45.
    float sweep = 2 * half * fill;
    float start = fillClockwise ? facing + half : facing - half;
    RadialFan(vh, r, uv, c, centre, start, fillClockwise ? -sweep : sweep);
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform& rect = Rect();
    rect.anchorMax = rect.anchorMin;
    // Only the shown part of the texture counts: 256 pixels with a uvRect width of 0.5 give 128
    // units.
    rect.sizeDelta = {texture->Width() * uvRect.width, texture->Height() * uvRect.height};
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    engine::Rect r = Rect().LocalRect();
    // uvRect stores an origin and a size, while the quad takes minimum and maximum UVs.
    vh.AddQuad(r.Min(), r.Max(),
               {uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height},
               ToColor32(color));
}

}  // namespace engine
