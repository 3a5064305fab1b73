#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// x / 255 rounded, exact for every product of two bytes.
inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Every channel of a packed pixel times f / 255.
inline std::uint32_t Scale(std::uint32_t c, std::uint32_t f) {
    std::uint32_t rb = (c & 0xFF00FF) * f + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    std::uint32_t ag = ((c >> 8) & 0xFF00FF) * f + 0x800080;
    ag = (ag + ((ag >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return rb | ag;
}

// a + (b - a) x f / 256 on every channel, f in [0, 256).
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    std::uint32_t rb = (((a & 0xFF00FF) * (256 - f) + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
    std::uint32_t ag = (((a >> 8) & 0xFF00FF) * (256 - f) + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}

// Premultiplied source over destination.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    return src + Scale(dst, 255 - sa);
}

inline std::uint32_t Premultiply(Color32 c) {
    return Div255(c.r * c.a) | Div255(c.g * c.a) << 8 | Div255(c.b * c.a) << 16 |
           static_cast<std::uint32_t>(c.a) << 24;
}

// Channel-wise product of two premultiplied pixels.
inline std::uint32_t Modulate(std::uint32_t c, std::uint32_t t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= Div255((c >> shift & 0xFF) * (t >> shift & 0xFF)) << shift;
    }
    return out;
}

// Moves each channel towards its inverse (alpha - channel, premultiplied) by f / 255.
inline std::uint32_t Negate(std::uint32_t c, int f) {
    int a = static_cast<int>(c >> 24);
    std::uint32_t out = c & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        int ch = static_cast<int>(c >> shift & 0xFF);
        int d = (a - 2 * ch) * f;
        int step = d >= 0 ? static_cast<int>(Div255(static_cast<std::uint32_t>(d)))
                          : -static_cast<int>(Div255(static_cast<std::uint32_t>(-d)));
        out |= static_cast<std::uint32_t>(std::clamp(ch + step, 0, a)) << shift;
    }
    return out;
}

inline std::int32_t ToFixed(float v) {
    return static_cast<std::int32_t>(std::floor(static_cast<double>(v) * 65536.0 + 0.5));
}

inline int PixelStart(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

// Bilinear fetches from a premultiplied texture, clamped to a texel window so a sprite never
// samples its atlas neighbours.
struct Sampler {
    const std::uint32_t* texels;
    int width;
    int xMin, xMax, yMin, yMax;

    Sampler(const Texture& t, float u0, float u1, float v0, float v1)
        : texels(t.Premultiplied()), width(t.Width()) {
        float w = static_cast<float>(t.Width()), h = static_cast<float>(t.Height());
        Window(std::min(u0, u1) * w, std::max(u0, u1) * w, t.Width(), xMin, xMax);
        Window((1 - std::max(v0, v1)) * h, (1 - std::min(v0, v1)) * h, t.Height(), yMin, yMax);
    }

    static void Window(float lo, float hi, int size, int& first, int& last) {
        first = std::clamp(static_cast<int>(std::floor(lo + 0.001f)), 0, size - 1);
        last = std::clamp(static_cast<int>(std::ceil(hi - 0.001f)) - 1, first, size - 1);
    }

    const std::uint32_t* RowAt(int iy) const {
        return texels + static_cast<size_t>(std::clamp(iy, yMin, yMax)) * width;
    }
    int Col(int ix) const { return std::clamp(ix, xMin, xMax); }

    std::uint32_t Fetch(std::int32_t fx, std::int32_t fy) const {
        int ix = fx >> 16, iy = fy >> 16;
        std::uint32_t ax = static_cast<std::uint32_t>(fx >> 8) & 0xFF;
        std::uint32_t ay = static_cast<std::uint32_t>(fy >> 8) & 0xFF;
        const std::uint32_t* r0 = RowAt(iy);
        std::uint32_t top = ax ? Lerp(r0[Col(ix)], r0[Col(ix + 1)], ax) : r0[Col(ix)];
        if (!ay) return top;
        const std::uint32_t* r1 = RowAt(iy + 1);
        std::uint32_t bottom = ax ? Lerp(r1[Col(ix)], r1[Col(ix + 1)], ax) : r1[Col(ix)];
        return Lerp(top, bottom, ay);
    }
};

struct Shade {
    std::uint32_t tint;  // premultiplied
    bool plainTint;      // opaque white: no multiply
    int negative;        // effect factor in 1/255, 0 for none

    Shade(const DrawState& state, Color32 color)
        : tint(Premultiply(color)),
          plainTint(color == Color32{255, 255, 255, 255}),
          negative(
              state.effect == ColorEffect::Negative
                  ? static_cast<int>(std::clamp(state.effectFactor, 0.0f, 1.0f) * 255.0f + 0.5f)
                  : 0) {}

    std::uint32_t operator()(std::uint32_t texel) const {
        std::uint32_t c = plainTint ? texel : Modulate(texel, tint);
        return negative ? Negate(c, negative) : c;
    }
};

}  // namespace

struct SoftwareRenderer::Quad {
    float x0, y0, x1, y1;  // screen edges, x0 < x1, y0 < y1
    float u0, u1;          // at x0 and x1
    float v0, v1;          // at y0 and y1
    Color32 color;
};

SoftwareRenderer::SoftwareRenderer(int width, int height) : width_(0), height_(0) {
    Resize(width, height);
}

SoftwareRenderer::~SoftwareRenderer() {
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareRenderer::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (surface_ && width == width_ && height == height_) return;
    if (surface_) SDL_FreeSurface(surface_);
    width_ = width;
    height_ = height;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    BeginFrame({0, 0, 0, 255});
}

std::uint32_t* SoftwareRenderer::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                            static_cast<size_t>(y) * surface_->pitch);
}

std::span<const std::uint32_t> SoftwareRenderer::Pixels() const {
    return {Row(0), static_cast<size_t>(surface_->pitch / 4) * height_};
}

Color32 SoftwareRenderer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    std::uint32_t p = Row(y)[x];
    return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
}

std::expected<void, MediaError> SoftwareRenderer::SavePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        return std::unexpected(MediaError{"screenshot " + path + ": " + IMG_GetError()});
    }
    return {};
}

void SoftwareRenderer::BeginFrame(Color32 clear) {
    std::uint32_t c = Premultiply(clear);
    for (int y = 0; y < height_; ++y) std::fill_n(Row(y), width_, c);
}

void SoftwareRenderer::Draw(const DrawState& state, std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices) {
    RectInt clip{0, 0, width_, height_};
    if (state.clip) clip = clip.Intersect(*state.clip);
    if (clip.Empty()) return;
    size_t count = indices.size() / 3 * 3;
    auto at = [&](size_t k) -> const Vertex* {
        return indices[k] < vertices.size() ? &vertices[indices[k]] : nullptr;
    };
    for (size_t t = 0; t < count; t += 3) {
        const Vertex* a = at(t);
        const Vertex* b = at(t + 1);
        const Vertex* c = at(t + 2);
        if (!a || !b || !c) continue;
        if (t + 5 < count) {
            // Two triangles sharing a diagonal of an axis-aligned rectangle take the fast path.
            const Vertex* d = nullptr;
            int shared = 0;
            for (size_t k = t + 3; k < t + 6; ++k) {
                const Vertex* v = at(k);
                if (v == a || v == b || v == c) {
                    ++shared;
                } else {
                    d = v;
                }
            }
            if (shared == 2 && d) {
                const Vertex* quad[4] = {a, b, c, d};
                if (TryQuad(state, quad, clip)) {
                    t += 3;
                    continue;
                }
            }
        }
        FillTriangle(state, *a, *b, *c, clip);
    }
}

bool SoftwareRenderer::TryQuad(const DrawState& state, const Vertex* v[4], RectInt clip) {
    float xa = v[0]->x, ya = v[0]->y;
    float xb = xa, yb = ya;
    for (int k = 1; k < 4; ++k) {
        if (v[k]->x != xa) xb = v[k]->x;
        if (v[k]->y != ya) yb = v[k]->y;
    }
    if (xa == xb || ya == yb) return false;
    bool corners[4] = {};
    float uAtA = 0, uAtB = 0, vAtA = 0, vAtB = 0;
    for (int k = 0; k < 4; ++k) {
        const Vertex& p = *v[k];
        if ((p.x != xa && p.x != xb) || (p.y != ya && p.y != yb)) return false;
        if (!(p.color == v[0]->color)) return false;
        int corner = (p.x == xb ? 1 : 0) | (p.y == yb ? 2 : 0);
        if (corners[corner]) return false;
        corners[corner] = true;
        (p.x == xa ? uAtA : uAtB) = p.u;
        (p.y == ya ? vAtA : vAtB) = p.v;
    }
    // u must follow x alone and v follow y alone.
    for (int k = 0; k < 4; ++k) {
        const Vertex& p = *v[k];
        if (p.u != (p.x == xa ? uAtA : uAtB) || p.v != (p.y == ya ? vAtA : vAtB)) return false;
    }
    Quad q{};
    bool flipX = xb < xa, flipY = yb < ya;
    q.x0 = flipX ? xb : xa;
    q.x1 = flipX ? xa : xb;
    q.u0 = flipX ? uAtB : uAtA;
    q.u1 = flipX ? uAtA : uAtB;
    q.y0 = flipY ? yb : ya;
    q.y1 = flipY ? ya : yb;
    q.v0 = flipY ? vAtB : vAtA;
    q.v1 = flipY ? vAtA : vAtB;
    q.color = v[0]->color;
    FillQuad(state, q, clip);
    return true;
}

void SoftwareRenderer::FillQuad(const DrawState& state, const Quad& q, RectInt clip) {
    int px0 = std::max(clip.x, PixelStart(q.x0)), px1 = std::min(clip.XMax(), PixelStart(q.x1));
    int py0 = std::max(clip.y, PixelStart(q.y0)), py1 = std::min(clip.YMax(), PixelStart(q.y1));
    if (px0 >= px1 || py0 >= py1) return;
    Shade shade(state, q.color);
    const Texture* texture = state.texture;
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        std::uint32_t c = shade(0xFFFFFFFF);
        for (int y = py0; y < py1; ++y) {
            std::uint32_t* row = Row(y);
            for (int x = px0; x < px1; ++x) row[x] = Over(c, row[x]);
        }
        return;
    }
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    float dudx = (q.u1 - q.u0) / (q.x1 - q.x0);
    float dvdy = (q.v1 - q.v0) / (q.y1 - q.y0);
    std::int32_t fxStart =
        ToFixed((q.u0 + (static_cast<float>(px0) + 0.5f - q.x0) * dudx) * w - 0.5f);
    std::int32_t stepX = ToFixed(dudx * w);
    std::int32_t fy =
        ToFixed((1 - (q.v0 + (static_cast<float>(py0) + 0.5f - q.y0) * dvdy)) * h - 0.5f);
    std::int32_t stepY = ToFixed(-dvdy * h);
    Sampler sampler(*texture, q.u0, q.u1, q.v0, q.v1);
    bool exact = stepX == 65536 && stepY == 65536 && (fxStart & 0xFFFF) == 0 && (fy & 0xFFFF) == 0;
    for (int y = py0; y < py1; ++y, fy += stepY) {
        std::uint32_t* row = Row(y);
        std::int32_t fx = fxStart;
        if (exact) {
            const std::uint32_t* src = sampler.RowAt(fy >> 16);
            for (int x = px0; x < px1; ++x, fx += stepX) {
                row[x] = Over(shade(src[sampler.Col(fx >> 16)]), row[x]);
            }
        } else {
            for (int x = px0; x < px1; ++x, fx += stepX) {
                row[x] = Over(shade(sampler.Fetch(fx, fy)), row[x]);
            }
        }
    }
}

void SoftwareRenderer::FillTriangle(const DrawState& state, const Vertex& a, const Vertex& b0,
                                    const Vertex& c0, RectInt clip) {
    auto edge = [](const Vertex& p, const Vertex& q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    float area = edge(a, b0, c0.x, c0.y);
    if (area == 0 || !std::isfinite(area)) return;
    const Vertex& b = area > 0 ? b0 : c0;
    const Vertex& c = area > 0 ? c0 : b0;
    area = std::fabs(area);
    float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    int px0 = std::max(clip.x, PixelStart(minX)), px1 = std::min(clip.XMax(), PixelStart(maxX));
    int py0 = std::max(clip.y, PixelStart(minY)), py1 = std::min(clip.YMax(), PixelStart(maxY));
    if (px0 >= px1 || py0 >= py1) return;
    // A pixel centre exactly on an edge belongs to one of the two triangles that share it.
    auto owns = [](const Vertex& p, const Vertex& q) {
        float dx = q.x - p.x, dy = q.y - p.y;
        return dy < 0 || (dy == 0 && dx > 0);
    };
    bool ownA = owns(b, c), ownB = owns(c, a), ownC = owns(a, b);
    const Texture* texture = state.texture;
    bool textured = texture && texture->Width() > 0 && texture->Height() > 0;
    float w = textured ? static_cast<float>(texture->Width()) : 0;
    float h = textured ? static_cast<float>(texture->Height()) : 0;
    std::optional<Sampler> sampler;
    if (textured) {
        sampler.emplace(*texture, std::min({a.u, b.u, c.u}), std::max({a.u, b.u, c.u}),
                        std::min({a.v, b.v, c.v}), std::max({a.v, b.v, c.v}));
    }
    bool flat = a.color == b.color && a.color == c.color;
    Shade flatShade(state, a.color);
    for (int y = py0; y < py1; ++y) {
        std::uint32_t* row = Row(y);
        float cy = static_cast<float>(y) + 0.5f;
        for (int x = px0; x < px1; ++x) {
            float cx = static_cast<float>(x) + 0.5f;
            float wa = edge(b, c, cx, cy), wb = edge(c, a, cx, cy), wc = edge(a, b, cx, cy);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !ownA) || (wb == 0 && !ownB) || (wc == 0 && !ownC)) continue;
            float la = wa / area, lb = wb / area, lc = wc / area;
            std::uint32_t texel = 0xFFFFFFFF;
            if (textured) {
                float u = la * a.u + lb * b.u + lc * c.u;
                float v = la * a.v + lb * b.v + lc * c.v;
                texel = sampler->Fetch(ToFixed(u * w - 0.5f), ToFixed((1 - v) * h - 0.5f));
            }
            if (flat) {
                row[x] = Over(flatShade(texel), row[x]);
                continue;
            }
            auto mix = [&](std::uint8_t ca, std::uint8_t cb, std::uint8_t cc) {
                float m = la * ca + lb * cb + lc * cc;
                return static_cast<std::uint8_t>(std::clamp(m + 0.5f, 0.0f, 255.0f));
            };
            Color32 color{
                mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
                mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)};
            row[x] = Over(Shade(state, color)(texel), row[x]);
        }
    }
}

}  // namespace engine
