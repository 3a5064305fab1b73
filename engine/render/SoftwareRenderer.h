#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "engine/render/MediaError.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace engine {

// Rasterises into an SDL surface in RGBA with integer blending and fixed-point bilinear
// sampling, so the same frame gives the same bytes on every run.
class SoftwareRenderer final : public Renderer {
public:
    SoftwareRenderer(int width, int height);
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
    void EndFrame() override {}

    SDL_Surface* Surface() const { return surface_; }
    // Packed like the textures' premultiplied pixels: R | G << 8 | B << 16 | A << 24.
    std::span<const std::uint32_t> Pixels() const;
    Color32 GetPixel(int x, int y) const;
    std::expected<void, MediaError> SavePng(const std::string& path) const;

private:
    struct Quad;
    bool TryQuad(const DrawState& state, const Vertex* v[4], RectInt clip);
    void FillQuad(const DrawState& state, const Quad& q, RectInt clip);
    void FillTriangle(const DrawState& state, const Vertex& a, const Vertex& b, const Vertex& c,
                      RectInt clip);
    std::uint32_t* Row(int y) const;

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
