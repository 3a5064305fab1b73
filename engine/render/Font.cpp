/*
 * Keeps a font's file bytes in memory, opens SDL_ttf faces from them on demand, and packs trimmed
 * glyph coverage into 1024 by 1024 pages. A glyph request goes through the glyph cache, then the
 * face cache, then rendering, trimming and shelf allocation, so the slow path runs once per
 * codepoint, size and weight. Faces, glyphs and pages stay until the font is destroyed. Failures
 * while loading come back as a MediaError, while a glyph that cannot be rendered becomes a cached
 * blank.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr int kPageSize = 1024;
constexpr int kMaxPixelSize = 512;

}  // namespace

Font::Font(std::vector<std::uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {}

Font::~Font() {
    // The faces read from bytes_, so they are closed here, before the members are destroyed.
    for (auto& [key, face] : faces_) TTF_CloseFont(face);
}

std::expected<std::shared_ptr<Font>, MediaError> Font::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::unexpected(MediaError{"font: cannot open " + path});
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::string name = path.substr(path.find_last_of('/') + 1);
    // "fonts/Body.ttf" gives "Body". Without a slash, npos + 1 wraps to 0 and the whole path is
    // taken as the file name.
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return FromBytes(std::move(bytes), std::move(name));
}

std::expected<std::shared_ptr<Font>, MediaError> Font::FromBytes(std::vector<std::uint8_t> bytes,
                                                                 std::string name) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return std::unexpected(MediaError{std::string("font: ") + TTF_GetError()});
    }
    std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
    // Opening one face now makes unusable data fail at load time; the face stays cached for size
    // 16.
    if (!font->Face(16, false)) {
        return std::unexpected(MediaError{"font " + font->name_ + ": " + TTF_GetError()});
    }
    return font;
}

_TTF_Font* Font::Face(int pixelSize, bool syntheticBold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(pixelSize, syntheticBold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    if (bytes_.empty()) return nullptr;
    // SDL does not copy this memory, so bytes_ must stay unchanged while any face is open. The 1
    // passed below hands the stream to SDL_ttf, which closes it even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* face = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!face) return nullptr;
    TTF_SetFontKerning(face, 1);
    if (syntheticBold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    faces_[key] = face;
    return face;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    TTF_Font* face = Face(pixelSize, false);
    if (!face) return {};
    // SDL_ttf reports the descent as a negative number; Metrics wants it positive.
    return {TTF_FontAscent(face), -TTF_FontDescent(face), TTF_FontLineSkip(face)};
}

int Font::Kerning(char32_t previous, char32_t codepoint, int pixelSize) {
    TTF_Font* face = Face(pixelSize, false);
    // A previous codepoint of 0 means there is no glyph before this one.
    if (!face || previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face, previous, codepoint);
}

RectInt Font::Allocate(int width, int height, int& page) {
    // Shelf packing with a pixel of air so bilinear sampling never bleeds into a neighbour.
    int w = width + 1, h = height + 1;
    // Starts a new shelf below the tallest glyph of the current one. After a first 20x30 glyph,
    // shelfX_ is 21 and shelfHeight_ 31, so the next shelf begins at y 31.
    if (pages_.empty() || shelfX_ + w > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // Only the last page is ever filled; space left on earlier pages is not revisited.
    if (pages_.empty() || shelfY_ + h > kPageSize) {
        pages_.push_back(std::make_shared<Texture>(kPageSize, kPageSize));
        pages_.back()->name = name_ + "#glyphs" + std::to_string(pages_.size() - 1);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    RectInt r{shelfX_, shelfY_, width, height};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return r;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize, bool syntheticBold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The size is at most 512, so size and bold flag stay below bit 24 and keys cannot collide:
    // 'A' at 16 bold is 65 << 24 | 33.
    std::uint64_t key = static_cast<std::uint64_t>(codepoint) << 24 |
                        static_cast<std::uint64_t>(pixelSize) << 1 | (syntheticBold ? 1 : 0);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry is stored before rendering, so every early return below leaves a cached blank with
    // page -1 and is not retried. References into an unordered_map survive later insertions, so
    // callers may hold the result while asking for more glyphs.
    Glyph& glyph = glyphs_[key];
    TTF_Font* face = Face(pixelSize, syntheticBold);
    if (!face) return glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return glyph;
    }
    glyph.advance = advance;
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return glyph;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return glyph;
    SDL_LockSurface(argb);
    auto alphaAt = [argb](int x, int y) {
        auto row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                   y * argb->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // The box starts inverted. If no pixel has coverage, as with a space, x1 stays -1 and the
    // glyph keeps its advance but takes no page room.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= 0) {
        glyph.width = x1 - x0 + 1;
        glyph.height = y1 - y0 + 1;
        std::vector<std::uint8_t> alpha(static_cast<size_t>(glyph.width) * glyph.height);
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                alpha[static_cast<size_t>(y) * glyph.width + x] = alphaAt(x0 + x, y0 + y);
            }
        }
        // SDL_ttf puts the baseline at the ascent row and shifts a glyph that starts left of
        // the pen so that its first column is column 0.
        glyph.left = std::min(0, minX) + x0;
        // With an ascent of 20 and the first covered row at 6, the top edge is 14 above the
        // baseline.
        glyph.top = TTF_FontAscent(face) - y0;
        glyph.rect = Allocate(glyph.width, glyph.height, glyph.page);
        pages_[glyph.page]->WriteAlpha(glyph.rect.x, glyph.rect.y, glyph.width, glyph.height,
                                       alpha);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
}

}  // namespace engine
