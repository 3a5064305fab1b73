#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextOverflow {
    Overflow,  // lines past the box are still shown
    Truncate,  // lines that do not fit in the box are dropped
    Ellipsis,  // as Truncate, and the last line shown ends with an ellipsis
};

// Everything text layout needs; sizes are in screen pixels (the caller scales canvas units).
struct TextStyle {
    std::shared_ptr<Font> font;
    float fontSize = 36;
    Color32 color{255, 255, 255, 255};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 0;       // extra pixels between lines
    float characterSpacing = 0;  // extra pixels after every character
};

struct PlacedGlyph {
    int x = 0;  // top-left of the bitmap, pixels from the box's top-left, y down
    int y = 0;
    int page = 0;
    RectInt source;
    Color32 color;
    Font* font = nullptr;  // owner of `page`
    int link = -1;
};

struct TextLink {
    std::string id;
    std::string text;
    std::vector<RectInt> boxes;  // one per line the link spans, box pixels, y down
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLink> links;
    int lineCount = 0;
    float preferredWidth = 0;   // widest line
    float preferredHeight = 0;  // all lines

    // Index into `links` of the link under a box point (pixels, y down), or -1.
    int FindLink(float x, float y) const;
};

// Lays out `text` (UTF-8, with the rich-text tags color, b, size, uppercase/allcaps, link,
// line-height, cspace and br when `style.richText`) in a box of the given pixel size.
// `unitsToPixels` converts the units of size, line-height and cspace tag values to pixels.
TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, float boxWidth,
                            float boxHeight, float unitsToPixels = 1.0f);

// The text without its rich-text tags, as a reader sees it.
std::string StripRichText(std::string_view text);

}  // namespace engine
