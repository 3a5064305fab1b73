#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <cmath>

namespace engine {

std::expected<std::unique_ptr<WindowRenderer>, MediaError> WindowRenderer::Create(
    const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0) return std::unexpected(MediaError{"window: bad size"});
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::unexpected(MediaError{std::string("window: ") + SDL_GetError()});
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(MediaError{"window: " + error});
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(MediaError{"window renderer: " + error});
    }
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer, aspect));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, float aspect)
    : window_(window), renderer_(renderer), aspect_(aspect), frame_(1, 1) {
    RefreshViewport();
}

WindowRenderer::~WindowRenderer() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::RefreshViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    int vw = w, vh = static_cast<int>(std::lround(static_cast<float>(w) / aspect_));
    if (vh > h) {
        vh = h;
        vw = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * aspect_)));
    }
    vh = std::max(1, vh);
    viewport_ = {(w - vw) / 2, (h - vh) / 2, vw, vh};
    frame_.Resize(vw, vh);
}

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
    frame_.BeginFrame(clear);
}

void WindowRenderer::Draw(const DrawState& state, std::span<const Vertex> vertices,
                          std::span<const std::uint32_t> indices) {
    frame_.Draw(state, vertices, indices);
}

void WindowRenderer::EndFrame() {
    frame_.EndFrame();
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
