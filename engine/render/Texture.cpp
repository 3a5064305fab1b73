/*
 * Keeps an image as premultiplied 32-bit pixels and converts to and from straight RGBA bytes at
 * its edges. Encoded images and files go through FromSurface, which converts them to one layout
 * and feeds them in by rows. Writers after construction raise version_, so a reader that remembers
 * the value can tell the content may have changed, while id_ tells textures apart. Assign alone
 * does not raise it; its callers do.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// Only uniqueness matters, not order against other memory, so a relaxed increment is enough even
// with several threads creating textures.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Adding 127 rounds the division to the nearest value: 200 at alpha 128 is 25600 / 255, stored as
// 100. No channel ends up above alpha.
std::uint32_t Premultiply(const std::uint8_t* p) {
    std::uint32_t a = p[3];
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return mul(p[0]) | mul(p[1]) << 8 | mul(p[2]) << 16 | a << 24;
}

// Takes ownership of loaded and frees it on success and failure alike. A null surface becomes an
// error, so callers can pass a load result straight in.
std::expected<std::shared_ptr<Texture>, MediaError> FromSurface(SDL_Surface* loaded,
                                                                const char* what) {
    if (!loaded) return std::unexpected(MediaError{std::string(what) + ": " + IMG_GetError()});
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::unexpected(MediaError{std::string(what) + ": " + SDL_GetError()});
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    std::vector<std::uint8_t> row(static_cast<size_t>(rgba->w) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch may be larger than the visible row, so each row is copied from its own offset
        // and padding never reaches the texture.
        std::memcpy(row.data(), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    row.size());
        texture->WriteRow(y, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

// Negative sizes become 0 and give an empty buffer; pixels start out fully transparent.
Texture::Texture(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      premul_(static_cast<size_t>(width_) * height_, 0),
      id_(NextId()) {}

Texture::Texture(int width, int height, std::span<const std::uint8_t> rgba)
    : Texture(width, height) {
    Assign(rgba);
}

// Decoder setup happens once per process; threads arriving meanwhile wait until it has finished.
void Texture::PrepareDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP); });
}

std::expected<std::shared_ptr<Texture>, MediaError> Texture::FromEncoded(
    std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::unexpected(MediaError{"image: no bytes"});
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close rw even when decoding fails. The stream reads the caller's
    // bytes in place, so they must stay valid until this returns.
    return FromSurface(IMG_Load_RW(rw, 1), "image");
}

std::expected<std::shared_ptr<Texture>, MediaError> Texture::FromFile(const std::string& path) {
    return FromSurface(IMG_Load(path.c_str()), path.c_str());
}

// Copies as many whole pixels as both sides hold; with short input the remaining pixels keep their
// value.
void Texture::Assign(std::span<const std::uint8_t> rgba) {
    size_t count = std::min(premul_.size(), rgba.size() / 4);
    for (size_t i = 0; i < count; ++i) premul_[i] = Premultiply(rgba.data() + i * 4);
}

void Texture::WriteRow(int y, std::span<const std::uint8_t> rgba) {
    if (y < 0 || y >= height_ || rgba.size() < static_cast<size_t>(width_) * 4) return;
    std::uint32_t* out = premul_.data() + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width_; ++x) out[x] = Premultiply(rgba.data() + static_cast<size_t>(x) * 4);
    ++version_;
}

// Undoes the premultiplication with rounding, but precision is already lost at low alpha: 200 at
// alpha 128 was stored as 100 and reads back as 199. Outside the image, or at alpha 0, the result
// is a default Color32.
Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    std::uint32_t p = premul_[static_cast<size_t>(y) * width_ + x];
    std::uint32_t a = p >> 24;
    if (a == 0) return {};
    auto straight = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return {straight(p & 0xFF), straight(p >> 8 & 0xFF), straight(p >> 16 & 0xFF),
            static_cast<std::uint8_t>(a)};
}

std::vector<std::uint8_t> Texture::StraightPixels() const {
    std::vector<std::uint8_t> out(premul_.size() * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color32 c = GetPixel(x, y);
            std::uint8_t* p = out.data() + (static_cast<size_t>(y) * width_ + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return out;
}

bool Texture::SetPixels(std::span<const std::uint8_t> rgba) {
    if (rgba.size() != premul_.size() * 4) return false;
    Assign(rgba);
    ++version_;
    return true;
}

// Checks everything first, so a refused call leaves the texture as it was. The buffer must get its
// new size before Assign, which copies no more than it holds. id_ stays the same.
bool Texture::Reinitialize(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return false;
    }
    width_ = width;
    height_ = height;
    premul_.assign(static_cast<size_t>(width) * height, 0);
    premul_.shrink_to_fit();
    Assign(rgba);
    ++version_;
    return true;
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::uint8_t p[4] = {c.r, c.g, c.b, c.a};
    premul_[static_cast<size_t>(y) * width_ + x] = Premultiply(p);
    ++version_;
}

// Rows in alpha are packed width bytes apart. Parts falling outside the texture are clipped, so x
// and y may be negative. The old pixels are replaced, not blended.
void Texture::WriteAlpha(int x, int y, int width, int height, std::span<const std::uint8_t> alpha) {
    if (alpha.size() < static_cast<size_t>(width) * height) return;
    for (int row = 0; row < height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            // White under coverage a, premultiplied: every channel is a.
            std::uint32_t a = alpha[static_cast<size_t>(row) * width + col];
            premul_[static_cast<size_t>(ty) * width_ + tx] = a | a << 8 | a << 16 | a << 24;
        }
    }
    ++version_;
}

}  // namespace engine
