#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/GpuRenderer.h"
#include "engine/render/MediaError.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// How a window's frames are drawn.
enum class RendererKind {
    Software,  // rasterised on the CPU, exactly what a screenshot saves
    Gpu,       // through the graphics card (SDL's accelerated renderer)
};

// A resizable desktop window. Frames are drawn at the size of the largest rectangle of the
// design ratio that fits the window (black bars around it), through the graphics card when the
// machine has an accelerated renderer and the GPU is asked for, else by the software renderer.
class WindowRenderer final : public Renderer {
public:
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 1000;

    // wanted Gpu falls back to Software (logged) where there is no accelerated renderer.
    static std::expected<std::unique_ptr<WindowRenderer>, MediaError> Create(
        const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight,
        RendererKind wanted = RendererKind::Software);
    RendererKind Kind() const { return gpu_ ? RendererKind::Gpu : RendererKind::Software; }
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // The letterboxed screen, in drawable pixels.
    int Width() const override { return viewport_.width; }
    int Height() const override { return viewport_.height; }
    // Re-reads the window's size; call after a resize event (BeginFrame does it too).
    void RefreshViewport();
    RectInt Viewport() const { return viewport_; }
    // A point in window coordinates (SDL mouse events) as a screen point: pixels from the
    // screen's bottom-left corner, y up.
    Vector2 WindowToScreen(float windowX, float windowY) const;
    std::uint32_t WindowId() const;
    SDL_Window* Window() const { return window_; }

    void BeginFrame(Color32 clear) override;
    void Draw(const DrawState& state, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override;
    void EndFrame() override;

private:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, float aspect, bool gpu);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    float aspect_;  // width / height of the design screen
    RectInt viewport_;
    SoftwareRenderer frame_;
    std::unique_ptr<GpuRenderer> gpu_;
};

}  // namespace engine
