#pragma once

#include <filesystem>
#include <string>

namespace artgen {

inline constexpr int kCardArtWidth = 256;
inline constexpr int kCardArtHeight = 320;

// Draws the picture of every row of the card table (set colour, set motif, name, rarity) and
// writes it WebP-encoded as <outDir>/<imageName>.webp. Returns the error of the first failure.
std::string DrawCardArt(const std::filesystem::path& cardTable,
                        const std::filesystem::path& fontDir, const std::filesystem::path& outDir);

}  // namespace artgen
