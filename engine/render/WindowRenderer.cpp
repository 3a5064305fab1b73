/*
 * Puts frames on an SDL window by one of two paths, fixed at creation: with gpu_ set, drawing goes
 * straight to the SDL renderer; otherwise frame_ rasterises on the CPU and EndFrame uploads its
 * surface to a streaming texture and copies that to the window. Create acquires the video
 * subsystem, window and renderer in that order, and the destructor releases them in reverse. A
 * frame runs BeginFrame, Draw calls, EndFrame. BeginFrame recomputes viewport_, which both paths,
 * the reported size and the mouse mapping share.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <cmath>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A failed query counts as not accelerated, which leads Create to draw on the CPU.
bool IsAccelerated(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
           std::string_view(info.name) != "software";
}

}  // namespace

std::expected<std::unique_ptr<WindowRenderer>, MediaError> WindowRenderer::Create(
    const std::string& title, int width, int height, RendererKind wanted) {
    if (width <= 0 || height <= 0) return std::unexpected(MediaError{"window: bad size"});
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::unexpected(MediaError{std::string("window: ") + SDL_GetError()});
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // Copied before the clean-up, since later SDL calls may replace the message.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(MediaError{"window: " + error});
    }
    // Tried for Software too: SDL still has to present the CPU frame, and only `gpu` decides who
    // draws it.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    bool gpu = wanted == RendererKind::Gpu && renderer && IsAccelerated(renderer);
    if (wanted == RendererKind::Gpu && !gpu) {
        LogWarning("window: no accelerated renderer ({}); drawing in software",
                   renderer ? "the one found is not" : SDL_GetError());
    }
    // Reached only when no renderer was made at all; one that is merely not accelerated is kept
    // for presenting.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(MediaError{"window renderer: " + error});
    }
    if (gpu) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        LogInfo("window: drawing through the graphics card ({})", info.name);
    }
    // Fixed for the window's life from the requested size, so 450 x 1000 keeps 0.45 through every
    // resize.
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer, aspect, gpu));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, float aspect, bool gpu)
    : window_(window),
      renderer_(renderer),
      aspect_(aspect),
      frame_(1, 1),
      gpu_(gpu ? std::make_unique<GpuRenderer>(renderer) : nullptr) {
    RefreshViewport();
}

WindowRenderer::~WindowRenderer() {
    // The GPU renderer draws through renderer_, so it has to go while renderer_ still exists.
    gpu_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::RefreshViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // An output reported as 0 would otherwise give an empty frame.
    w = std::max(1, w);
    h = std::max(1, h);
    int vw = w, vh = static_cast<int>(std::lround(static_cast<float>(w) / aspect_));
    if (vh > h) {
        vh = h;
        vw = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * aspect_)));
    }
    vh = std::max(1, vh);
    viewport_ = {(w - vw) / 2, (h - vh) / 2, vw, vh};
    if (gpu_) {
        gpu_->SetViewport(viewport_);
    } else if (frame_.Width() != vw || frame_.Height() != vh) {
        frame_.Resize(vw, vh);
    }
}

// Window units and drawable pixels differ on high-DPI displays, hence the scale. With a 500 x 500
// window, a 1000 x 1000 output and the viewport 450 x 1000 at x = 275, point (250, 250) becomes
// (225, 500). Points over the bars fall outside 0..Width or 0..Height; they are not clamped.
Vector2 WindowRenderer::WindowToScreen(float windowX, float windowY) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
    float px = windowX * sx - static_cast<float>(viewport_.x);
    float py = windowY * sy - static_cast<float>(viewport_.y);
    return {px, static_cast<float>(viewport_.height) - py};
}

std::uint32_t WindowRenderer::WindowId() const {
    return SDL_GetWindowID(window_);
}

void WindowRenderer::BeginFrame(Color32 clear) {
    RefreshViewport();
    if (gpu_) {
        // Null means the whole output and no clipping, so neither setting carries over from the
        // last frame.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        gpu_->BeginFrame(clear);
        return;
    }
    frame_.BeginFrame(clear);
}

void WindowRenderer::Draw(const DrawState& state, std::span<const Vertex> vertices,
                          std::span<const std::uint32_t> indices) {
    if (gpu_) {
        gpu_->Draw(state, vertices, indices);
    } else {
        frame_.Draw(state, vertices, indices);
    }
}

void WindowRenderer::EndFrame() {
    if (gpu_) {
        gpu_->EndFrame();
        SDL_RenderPresent(renderer_);
        return;
    }
    frame_.EndFrame();
    // A failed creation leaves texture_ null, so that frame shows only black and the next one
    // tries again.
    if (!texture_ || textureWidth_ != frame_.Width() || textureHeight_ != frame_.Height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame_.Width(), frame_.Height());
        textureWidth_ = frame_.Width();
        textureHeight_ = frame_.Height();
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
        SDL_Surface* surface = frame_.Surface();
        SDL_UpdateTexture(texture_, nullptr, surface->pixels, surface->pitch);
        SDL_Rect dst{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
