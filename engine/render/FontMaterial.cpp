/*
 * Reads a font material from JSON, checking each field's type before converting it, so a bad value
 * returns an error text instead of throwing. The first invalid field ends the parse and the partly
 * filled material is dropped.
 */
#include "engine/render/FontMaterial.h"

#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

// Turns each pair of hex digits into a channel from 0 to 1, with alpha 1 when it is left out:
// "#FF8000" gives 1, about 0.5, 0, 1.
std::optional<Color> ParseHexColor(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        const char* first = text.data() + 1 + 2 * i;
        auto [end, ec] = std::from_chars(first, first + 2, channels[i], 16);
        // from_chars stops quietly at the first character that is not a hex digit, so "1G" would
        // parse as 1; checking the end pointer refuses it.
        if (ec != std::errc() || end != first + 2) return std::nullopt;
    }
    return Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
                 channels[3] / 255.0f};
}

}  // namespace

std::expected<std::shared_ptr<FontMaterial>, std::string> FontMaterial::Parse(std::string_view text,
                                                                              std::string name) {
    // The false turns exceptions off; malformed text yields a discarded value, tested next.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::unexpected("not a JSON object");
    auto material = std::make_shared<FontMaterial>();
    material->name = std::move(name);
    for (auto [key, field] : {std::pair{"faceColor", &material->faceColor},
                              std::pair{"outlineColor", &material->outlineColor},
                              std::pair{"underlayColor", &material->underlayColor}}) {
        // The presence test must come first, since indexing a const json object with a missing key
        // is undefined.
        if (!doc.contains(key)) continue;
        auto color = ParseHexColor(doc[key]);
        if (!color) return std::unexpected(std::string(key) + " must be \"#RRGGBB[AA]\"");
        *field = *color;
    }
    if (doc.contains("outlineWidth")) {
        const json& width = doc["outlineWidth"];
        // Zero is accepted. The type test short-circuits, because get<float> throws on a value
        // that is not a number.
        if (!width.is_number() || width.get<float>() < 0)
            return std::unexpected("outlineWidth must be a number of at least 0");
        material->outlineWidth = width.get<float>();
    }
    if (doc.contains("underlayOffset")) {
        const json& offset = doc["underlayOffset"];
        // Either component may be negative or an integer.
        if (!offset.is_array() || offset.size() != 2 || !offset[0].is_number() ||
            !offset[1].is_number())
            return std::unexpected("underlayOffset must be [x, y]");
        material->underlayOffset = {offset[0].get<float>(), offset[1].get<float>()};
    }
    return material;
}

}  // namespace engine
