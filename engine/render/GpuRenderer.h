#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws the same triangle lists as the software renderer through an SDL renderer's geometry
// calls, so the graphics card does the rasterising. Textures are uploaded once per version and
// kept while they are drawn; blending is premultiplied, as in the software renderer. Draws go
// into a viewport of the SDL renderer's current target. Main thread.
class GpuRenderer final : public Renderer {
public:
    // The renderer is borrowed and must outlive this.
    explicit GpuRenderer(SDL_Renderer* renderer);
    ~GpuRenderer() override;
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    // The screen within the SDL target; vertices are relative to it.
    void SetViewport(RectInt viewport) { viewport_ = viewport; }
    int Width() const override { return viewport_.width; }
    int Height() const override { return viewport_.height; }

    // Clears the viewport (the SDL target around it is the caller's).
    void BeginFrame(Color32 clear) override;
    void Draw(const DrawState& state, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override;
    // Flushes the draws; presenting is the caller's.
    void EndFrame() override;

    // Textures held on the card (for tests and the memory figure).
    std::size_t CachedTextures() const { return textures_.size(); }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        ColorEffect effect = ColorEffect::None;
        int effectFactor = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* Upload(const Texture& texture, ColorEffect effect, int factor);
    void DropUnused();

    SDL_Renderer* renderer_;
    RectInt viewport_;
    std::uint64_t frame_ = 0;
    // By texture id, and by id and colour effect for the few textures drawn with one.
    std::unordered_map<std::uint64_t, Uploaded> textures_;
    std::unordered_map<std::uint64_t, Uploaded> effectTextures_;
    std::vector<std::uint8_t> scratch_;
    std::vector<int> indices_;
    std::vector<std::uint8_t> vertexBytes_;
};

}  // namespace engine
