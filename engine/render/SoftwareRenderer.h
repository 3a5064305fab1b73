#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/MediaError.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace engine {

// Rasterises into an SDL surface in RGBA with integer blending and fixed-point bilinear
// sampling, so the same frame gives the same bytes on every run. Draws are recorded and
// rasterised at EndFrame in horizontal bands on worker threads; every pixel is computed the
// same way whatever band it falls in, so the result does not depend on the thread count.
// Textures drawn must stay alive and unchanged from their Draw until EndFrame returns.
class SoftwareRenderer final : public Renderer {
public:
    // threads 0: one per core, at most 8.
    SoftwareRenderer(int width, int height, int threads = 0);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Changes the target size; the content is cleared.
    void Resize(int width, int height);

    void BeginFrame(Color32 clear) override;
    void Draw(const DrawState& state, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override;
    void EndFrame() override;

    SDL_Surface* Surface() const { return surface_; }
    // Packed like the textures' premultiplied pixels: R | G << 8 | B << 16 | A << 24.
    std::span<const std::uint32_t> Pixels() const;
    Color32 GetPixel(int x, int y) const;
    std::expected<void, MediaError> SavePng(const std::string& path) const;

private:
    struct Quad {
        float x0, y0, x1, y1;  // screen edges, x0 < x1, y0 < y1
        float u0, u1;          // at x0 and x1
        float v0, v1;          // at y0 and y1
        Color32 color;
    };
    // A recorded rectangle or triangle (indices into vertices_), with its rows.
    struct Primitive {
        bool isQuad;
        Quad quad;
        std::uint32_t a, b, c;
        float minY, maxY;
    };
    struct Command {
        DrawState state;
        std::uint32_t firstPrimitive;
        std::uint32_t primitiveCount;
        float minY, maxY;
    };
    class Workers;

    static bool AsQuad(const Vertex* v[4], Quad& out);
    // Rasterises everything recorded into the rows [y0, y1).
    void RasteriseBand(int y0, int y1) const;
    void FillQuad(const DrawState& state, const Quad& q, RectInt clip) const;
    void FillTriangle(const DrawState& state, const Vertex& a, const Vertex& b, const Vertex& c,
                      RectInt clip) const;
    std::uint32_t* Row(int y) const;

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    std::uint32_t clear_ = 0xFF000000;
    std::vector<Vertex> vertices_;
    std::vector<Primitive> primitives_;
    std::vector<Command> commands_;
    std::unique_ptr<Workers> workers_;
};

}  // namespace engine
