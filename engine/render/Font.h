#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/MediaError.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

// A TrueType face rasterised through SDL_ttf at whole pixel sizes. Glyphs are drawn once per
// size into white coverage pages that text meshes sample and tint.
class Font {
public:
    struct Metrics {
        int ascent = 0;    // pixels above the baseline
        int descent = 0;   // pixels below the baseline (positive)
        int lineSkip = 0;  // baseline to baseline
    };
    struct Glyph {
        int left = 0;  // bitmap's left edge from the pen position
        int top = 0;   // bitmap's top edge above the baseline
        int width = 0;
        int height = 0;
        int advance = 0;
        int page = -1;  // -1: nothing to draw (blank)
        RectInt rect;   // in the page
    };

    static std::expected<std::shared_ptr<Font>, MediaError> FromFile(const std::string& path);
    static std::expected<std::shared_ptr<Font>, MediaError> FromBytes(
        std::vector<std::uint8_t> bytes, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    // The face used for bold runs; without one, bold is emboldened synthetically.
    void SetBoldFace(std::shared_ptr<Font> bold) { boldFace_ = std::move(bold); }
    const std::shared_ptr<Font>& BoldFace() const { return boldFace_; }

    Metrics GetMetrics(int pixelSize);
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool syntheticBold = false);
    int Kerning(char32_t previous, char32_t codepoint, int pixelSize);
    const std::shared_ptr<Texture>& Page(int index) const { return pages_[index]; }
    int PageCount() const { return static_cast<int>(pages_.size()); }

private:
    Font(std::vector<std::uint8_t> bytes, std::string name);
    _TTF_Font* Face(int pixelSize, bool syntheticBold);
    RectInt Allocate(int width, int height, int& page);

    std::vector<std::uint8_t> bytes_;
    std::string name_;
    std::shared_ptr<Font> boldFace_;
    std::map<std::pair<int, bool>, _TTF_Font*> faces_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace engine
