#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

std::expected<std::shared_ptr<Texture>, MediaError> FromSurface(SDL_Surface* loaded,
                                                                const char* what) {
    if (!loaded) return std::unexpected(MediaError{std::string(what) + ": " + IMG_GetError()});
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::unexpected(MediaError{std::string(what) + ": " + SDL_GetError()});
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(std::move(rgba)) {
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
}

std::expected<std::shared_ptr<Texture>, MediaError> Texture::FromEncoded(
    std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::unexpected(MediaError{"image: no bytes"});
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(IMG_Load_RW(rw, 1), "image");
}

std::expected<std::shared_ptr<Texture>, MediaError> Texture::FromFile(const std::string& path) {
    return FromSurface(IMG_Load(path.c_str()), path.c_str());
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Texture::SetPixels(std::span<const std::uint8_t> rgba) {
    if (rgba.size() != rgba_.size()) return false;
    std::memcpy(rgba_.data(), rgba.data(), rgba.size());
    Touch();
    return true;
}

bool Texture::Reinitialize(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return false;
    }
    width_ = width;
    height_ = height;
    rgba_.assign(rgba.begin(), rgba.end());
    Touch();
    return true;
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    Touch(x, y, 1, 1);
}

void Texture::WriteAlpha(int x, int y, int width, int height, std::span<const std::uint8_t> alpha) {
    if (alpha.size() < static_cast<size_t>(width) * height) return;
    for (int row = 0; row < height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            std::uint8_t* p = rgba_.data() + (static_cast<size_t>(ty) * width_ + tx) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<size_t>(row) * width + col];
        }
    }
    Touch(x, y, width, height);
}

void Texture::Touch(int x, int y, int width, int height) {
    ++version_;
    RectInt r = RectInt{x, y, width, height}.Intersect({0, 0, width_, height_});
    if (r.Empty()) return;
    if (stale_.Empty()) {
        stale_ = r;
        return;
    }
    int x0 = std::min(stale_.x, r.x), y0 = std::min(stale_.y, r.y);
    int x1 = std::max(stale_.XMax(), r.XMax()), y1 = std::max(stale_.YMax(), r.YMax());
    stale_ = {x0, y0, x1 - x0, y1 - y0};
}

const std::uint32_t* Texture::Premultiplied() const {
    size_t count = static_cast<size_t>(width_) * height_;
    // Up to date: only reads, so renderer threads may call this together.
    if (premul_.size() == count && stale_.Empty()) return premul_.data();
    if (premul_.size() != count) {
        premul_.assign(count, 0);
        stale_ = {0, 0, width_, height_};
    }
    for (int y = stale_.y; y < stale_.YMax(); ++y) {
        for (int x = stale_.x; x < stale_.XMax(); ++x) {
            size_t i = static_cast<size_t>(y) * width_ + x;
            const std::uint8_t* p = rgba_.data() + i * 4;
            std::uint32_t a = p[3];
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            premul_[i] = mul(p[0]) | mul(p[1]) << 8 | mul(p[2]) << 16 | a << 24;
        }
    }
    stale_ = {};
    return premul_.data();
}

}  // namespace engine
