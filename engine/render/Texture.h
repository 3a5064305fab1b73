#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/MediaError.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// An image held in memory (rows top first). It keeps one copy of its pixels, premultiplied, the
// form the renderers read; straight-alpha colours go in and come out (a colour under partial
// alpha comes back rounded). Atlases, runtime card art and glyph pages are all textures.
class Texture {
public:
    Texture(int width, int height);  // transparent black
    // `rgba`: straight alpha, 4 bytes a pixel; missing pixels are transparent.
    Texture(int width, int height, std::span<const std::uint8_t> rgba);

    // Decodes PNG (or any format SDL_image reads) from memory. Safe on worker threads once
    // PrepareDecoders has run on the main thread.
    static std::expected<std::shared_ptr<Texture>, MediaError> FromEncoded(
        std::span<const std::uint8_t> bytes);
    static std::expected<std::shared_ptr<Texture>, MediaError> FromFile(const std::string& path);
    // Starts the image decoders once, so decodes on several threads do not race to do it.
    static void PrepareDecoders();

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color32 GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel
    // The image in straight alpha, 4 bytes a pixel (a copy made on request).
    std::vector<std::uint8_t> StraightPixels() const;

    // Replaces the whole image; `rgba` must hold width x height pixels, else nothing changes
    // and false is returned.
    bool SetPixels(std::span<const std::uint8_t> rgba);
    // Resizes and replaces the image, as a raw image does when new art arrives.
    bool Reinitialize(int width, int height, std::span<const std::uint8_t> rgba);
    void SetPixel(int x, int y, Color32 c);
    // Writes a block of coverage values as white pixels (glyph pages).
    void WriteAlpha(int x, int y, int width, int height, std::span<const std::uint8_t> alpha);
    // Replaces row y from width straight-alpha pixels.
    void WriteRow(int y, std::span<const std::uint8_t> rgba);

    // Premultiplied pixels packed little-endian as R | G << 8 | B << 16 | A << 24. Only reads,
    // so renderer threads may call it together.
    const std::uint32_t* Premultiplied() const { return premul_.data(); }
    std::size_t MemoryBytes() const { return premul_.size() * sizeof(std::uint32_t); }
    // Bumped by every change, so a copy elsewhere (a GPU texture) knows when to refresh.
    std::uint64_t Version() const { return version_; }
    // Unique in the process, never reused, so a copy elsewhere is not mistaken for another's.
    std::uint64_t Id() const { return id_; }

    std::string name;

private:
    void Assign(std::span<const std::uint8_t> rgba);

    int width_;
    int height_;
    std::vector<std::uint32_t> premul_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
