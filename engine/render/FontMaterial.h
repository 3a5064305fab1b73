#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A look for a font (an asset of its own): face tint, an outline around each glyph and a
// shadow under it. Widths and offsets are canvas units.
struct FontMaterial {
    std::string name;
    Color faceColor = Color::White();
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    Color underlayColor{0, 0, 0, 0.5f};
    Vector2 underlayOffset{};  // none when zero

    // A material asset: a JSON object of the fields above, colours as "#RRGGBB[AA]", the offset
    // as [x, y]; a field left out keeps its default. Anything else is refused with the reason.
    static std::expected<std::shared_ptr<FontMaterial>, std::string> Parse(std::string_view json,
                                                                           std::string name);
};

}  // namespace engine
