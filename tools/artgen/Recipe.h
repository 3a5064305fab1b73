#pragma once

#include <array>
#include <expected>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Canvas.h"

namespace artgen {

// One sprite of an atlas after its "for" expansion: a size and the layers drawn in order.
struct SpriteRecipe {
    std::string name;
    std::string address;  // empty: reachable only as a sub-sprite of its atlas
    int width = 0;
    int height = 0;
    std::array<float, 4> border{};  // left, bottom, right, top, in pixels
    nlohmann::json layers;
};

struct AtlasRecipe {
    std::string address;
    int padding = 2;
    std::vector<SpriteRecipe> sprites;
    std::map<std::string, Rgba> palette;
};

// Reads a recipe file; `palette` holds the shared colours a recipe's own palette may extend.
std::expected<AtlasRecipe, std::string> LoadRecipe(const std::filesystem::path& file,
                                                   const std::map<std::string, Rgba>& palette);
std::expected<std::map<std::string, Rgba>, std::string> LoadPalette(
    const std::filesystem::path& file);

// Draws one sprite; fonts are looked up as <fontDir>/<name>.ttf.
// One layer of a recipe ("shape": rect, ellipse, polygon or text) drawn onto the canvas.
std::expected<void, std::string> DrawRecipeLayer(Canvas& canvas, const nlohmann::json& layer,
                                                 const std::map<std::string, Rgba>& palette,
                                                 const std::filesystem::path& fontDir);

// One font material of a material recipe, ready to write as <address>.json: colours resolved
// through the palette to "#RRGGBBAA".
struct MaterialRecipe {
    std::string address;
    nlohmann::json fields;
};

// A material recipe: {"materials": [{"address": ..., "faceColor": "$gold", "outlineColor": ...,
// "outlineWidth": 2, "underlayColor": ..., "underlayOffset": [x, y]}, ...]}.
std::expected<std::vector<MaterialRecipe>, std::string> LoadMaterials(
    const std::filesystem::path& file, const std::map<std::string, Rgba>& palette);

std::expected<Canvas, std::string> DrawSprite(const SpriteRecipe& sprite, const AtlasRecipe& atlas,
                                              const std::filesystem::path& fontDir);

}  // namespace artgen
