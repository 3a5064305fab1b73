#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

// How one batch of triangles is drawn.
struct DrawState {
    const Texture* texture = nullptr;  // none: the vertex colours alone
    std::optional<RectInt> clip;       // target pixels outside it stay untouched
    ColorEffect effect = ColorEffect::None;
    float effectFactor = 0;
};

// Where frames go: a window, an image in memory, or nowhere. Vertices are in target pixels,
// (0, 0) at the top-left; triangles are blended over what is there in submission order.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // False for the null renderer, so callers can skip building meshes nobody sees.
    virtual bool Draws() const { return true; }

    virtual void BeginFrame(Color32 clear) = 0;
    virtual void Draw(const DrawState& state, std::span<const Vertex> vertices,
                      std::span<const std::uint32_t> indices) = 0;
    virtual void EndFrame() = 0;
};

// Discards everything; for headless runs that only need the game to advance.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Draws() const override { return false; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    void BeginFrame(Color32) override { ++frames_; }
    void Draw(const DrawState&, std::span<const Vertex>, std::span<const std::uint32_t>) override {}
    void EndFrame() override {}
    std::uint64_t Frames() const { return frames_; }

private:
    int width_;
    int height_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
