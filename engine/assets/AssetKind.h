#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// What an address holds. A sprite address names one sub-sprite of an atlas; the atlas itself is
// a texture with named sub-sprites.
enum class AssetKind : std::uint8_t {
    Template = 1,
    Atlas = 2,
    Sprite = 3,
    Font = 4,
    Audio = 5,
    Text = 6,
    // A font material: the look of a text in JSON (engine::FontMaterial).
    Material = 7,
};

std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view name);

}  // namespace engine
