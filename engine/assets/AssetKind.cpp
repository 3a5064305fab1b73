/*
 * Turns asset kinds into lower-case names and back through one shared table, so both directions
 * agree.
 */
#include "engine/assets/AssetKind.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// A new kind needs a row here and a larger count, or it reads as "unknown".
constexpr std::array<std::pair<AssetKind, std::string_view>, 7> kNames{{
    {AssetKind::Template, "template"},
    {AssetKind::Atlas, "atlas"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::Font, "font"},
    {AssetKind::Audio, "audio"},
    {AssetKind::Text, "text"},
    {AssetKind::Material, "material"},
}};

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    for (auto [k, name] : kNames) {
        if (k == kind) return name;
    }
    return "unknown";
}

// The match is exact: "atlas" is found, "Atlas" gives nullopt.
std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    for (auto [k, n] : kNames) {
        if (n == name) return k;
    }
    return std::nullopt;
}

}  // namespace engine
