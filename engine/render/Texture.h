#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/MediaError.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// An RGBA image held in memory (rows top first, 4 bytes a pixel, straight alpha). Atlases,
// runtime card art and glyph pages are all textures; renderers read the premultiplied copy.
class Texture {
public:
    Texture(int width, int height);  // transparent black
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Decodes PNG (or any format SDL_image reads) from memory.
    static std::expected<std::shared_ptr<Texture>, MediaError> FromEncoded(
        std::span<const std::uint8_t> bytes);
    static std::expected<std::shared_ptr<Texture>, MediaError> FromFile(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<const std::uint8_t> Pixels() const { return rgba_; }
    Color32 GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel

    // Replaces the whole image; `rgba` must hold width x height pixels, else nothing changes
    // and false is returned.
    bool SetPixels(std::span<const std::uint8_t> rgba);
    // Resizes and replaces the image, as a raw image does when new art arrives.
    bool Reinitialize(int width, int height, std::span<const std::uint8_t> rgba);
    void SetPixel(int x, int y, Color32 c);
    // Writes a block of coverage values as white pixels (glyph pages).
    void WriteAlpha(int x, int y, int width, int height, std::span<const std::uint8_t> alpha);

    // Premultiplied pixels packed little-endian as R | G << 8 | B << 16 | A << 24. Brings the
    // copy up to date first; once it is, further calls only read (safe from several threads).
    const std::uint32_t* Premultiplied() const;
    // Bumped by every change, so a copy elsewhere knows when to refresh.
    std::uint64_t Version() const { return version_; }

    std::string name;

private:
    // Marks a region changed; the premultiplied copy is brought up to date there only.
    void Touch(int x, int y, int width, int height);
    void Touch() { Touch(0, 0, width_, height_); }

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    mutable std::vector<std::uint32_t> premul_;
    mutable RectInt stale_;  // where premul_ is out of date
    std::uint64_t version_ = 1;
};

}  // namespace engine
