/*
 * Draws one WebP picture for each card in a JSON table. Layers describes a card as a list of JSON
 * layers from back to front, DrawRecipeLayer paints them on a Canvas in that order, and the pixels
 * are encoded and saved under the card's imageName. The look depends on the card's set and its
 * position in that set, with no random numbers, so the same table gives the same drawing.
 */
#include "CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <vector>

#include <webp/encode.h>
#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "Recipe.h"

namespace artgen {
namespace {

using json = nlohmann::json;

// Colours are written without alpha, because Layers appends two hex digits to some of them: the
// accent plus "E0" is nearly opaque, the light colour plus "00" fully clear.
struct SetLook {
    const char* light;
    const char* dark;
    const char* accent;
    int points;  // corners of the set's motif
    bool star;
};

// One look per set, so a set reads as one family at a glance.
constexpr std::array<SetLook, 10> kSets = {{
    {"#F6D27A", "#9C5B12", "#FFF4D6", 5, true},   // court
    {"#8FD3F4", "#1D4E89", "#E8F7FF", 6, false},  // sea
    {"#A8E6A1", "#2F6B2A", "#F0FFEC", 3, false},  // forest
    {"#F4A6C6", "#8A2456", "#FFEAF3", 8, true},   // festival
    {"#C9B6F2", "#4B2C86", "#F3EDFF", 4, false},  // night
    {"#FFB38A", "#A23B12", "#FFF0E6", 7, true},   // spice
    {"#9EE0D6", "#17665C", "#E6FFFB", 5, false},  // river
    {"#F2E28C", "#7A6410", "#FFFBE0", 6, true},   // harvest
    {"#B8C4D6", "#34445E", "#EEF3FA", 4, true},   // fort
    {"#F59A9A", "#862020", "#FFECEC", 9, true},   // royal
}};

// Corners run clockwise from the top, as y grows downwards; turn is in radians. A star alternates
// between the full radius and 0.45 of it, so five corners give ten points, 36 degrees apart.
json Points(int corners, bool star, float cx, float cy, float r, float turn) {
    json points = json::array();
    const int n = star ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        const float radius = star && i % 2 == 1 ? r * 0.45f : r;
        const float a = turn + static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / n;
        points.push_back({cx + radius * std::sin(a), cy - radius * std::cos(a)});
    }
    return points;
}

json Shape(const char* shape, std::array<float, 4> box, json fill) {
    return json{{"shape", shape}, {"box", box}, {"fill", std::move(fill)}};
}

std::vector<json> Layers(const json& card, const SetLook& look, int index) {
    // A missing level counts as 1, and a level of 9 still draws five stars.
    const int crowns = std::clamp(card.value("crownLevel", 1), 1, 5);
    const float w = kCardArtWidth, h = kCardArtHeight;
    std::vector<json> layers;
    layers.push_back(Shape("rect", {0, 0, w, h}, json{{"linear", {look.light, look.dark}}}));
    layers.back()["radius"] = 18;
    // Soft light behind the motif.
    layers.push_back(
        Shape("ellipse", {28, 34, 200, 200},
              json{{"radial", {std::string(look.accent) + "E0", std::string(look.light) + "00"}}}));
    // Faint pattern of small motifs in the background, placed by the card's index.
    for (int k = 0; k < 6; ++k) {
        // The multipliers and remainders scatter the motifs in a fixed way, with x in 24 to 231
        // and y in 30 to 219. For index 1 and k 2, x is 24 + (166 + 37) % 208 = 227 and y is 30 +
        // (118 + 23) % 190 = 171.
        const float x = 24.0f + static_cast<float>((k * 83 + index * 37) % 208);
        const float y = 30.0f + static_cast<float>((k * 59 + index * 23) % 190);
        // The box reaches 14 from the centre and the motif only 12, so it fits at any turn.
        json small = Shape("polygon", {x - 14, y - 14, 28, 28}, std::string(look.accent) + "55");
        small["points"] = Points(look.points, look.star, x, y, 12, static_cast<float>(k));
        layers.push_back(small);
    }
    // The motif: size and turn vary by card so the twelve cards of a set differ.
    const float r = 58.0f + static_cast<float>(index % 4) * 8.0f;
    // The size repeats every four cards (58, 66, 74, 82) but the turn keeps growing, so cards 0
    // and 4 share a size and differ by 1.48 radians.
    const float turn = static_cast<float>(index) * 0.37f;
    // Added before the motif so that it lies underneath, with the same size and turn but its
    // centre 4 to the right and 10 down.
    json shadow = Shape("polygon", {128 - r, 138 - r, 2 * r, 2 * r}, "#00000040");
    shadow["points"] = Points(look.points, look.star, 132, 144, r, turn);
    layers.push_back(shadow);
    json motif = Shape("polygon", {128 - r, 134 - r, 2 * r, 2 * r},
                       json{{"linear", {look.accent, look.dark}}});
    motif["points"] = Points(look.points, look.star, 128, 134, r, turn);
    layers.push_back(motif);
    // Grows with the motif: a radius of 58 gives a disc about 37 across.
    json core = Shape("ellipse", {128 - r * 0.32f, 134 - r * 0.32f, r * 0.64f, r * 0.64f},
                      json{{"radial", {"#FFFFFF", look.light}}});
    core["stroke"] = look.dark;
    core["strokeWidth"] = 3;
    layers.push_back(core);
    // The card's position in its set, counted from 1, in the middle of the disc.
    json number = {{"shape", "text"},
                   {"text", std::to_string(index + 1)},
                   {"size", 26},
                   {"center", {128, 134}},
                   {"color", look.dark}};
    layers.push_back(number);
    // Rarity: one gold star per crown along the top.
    const float first = 128.0f - static_cast<float>(crowns - 1) * 14.0f;
    // The row stays centred on 128 for any number of crowns: three start at 128 - 2 * 14 = 100 and
    // stand at 100, 128 and 156.
    for (int c = 0; c < crowns; ++c) {
        const float x = first + static_cast<float>(c) * 28.0f;
        json gem = Shape("polygon", {x - 12, 12, 24, 24}, json{{"linear", {"#FFF3A0", "#D89A16"}}});
        gem["points"] = Points(5, true, x, 24, 11, 0);
        layers.push_back(gem);
    }
    // The name on a dark band.
    json band = Shape("rect", {10, 248, w - 20, 60}, "#00000070");
    band["radius"] = 12;
    layers.push_back(band);
    // Centred at 278, the middle of the band, which runs from 248 to 308.
    json name = {{"shape", "text"},
                 {"text", card.value("cardName", std::string("?"))},
                 {"size", 22},
                 {"center", {128, 278}},
                 {"color", "#FFFFFF"},
                 {"outline", 2},
                 {"outlineColor", "#00000099"}};
    layers.push_back(name);
    // Added last so that the border lies over everything else; it has a stroke and no fill.
    json frame = {{"shape", "rect"},
                  {"box", {2, 2, w - 4, h - 4}},
                  {"radius", 16},
                  {"stroke", look.dark},
                  {"strokeWidth", 4}};
    layers.push_back(frame);
    return layers;
}

}  // namespace

// Returns an empty string on success, otherwise the first error. An error ends the run at once:
// pictures already written stay, and the clean-up at the end is not reached.
std::string DrawCardArt(const std::filesystem::path& cardTable,
                        const std::filesystem::path& fontDir, const std::filesystem::path& outDir) {
    std::ifstream in(cardTable);
    if (!in) return "cannot read " + cardTable.string();
    // With exceptions off, broken JSON gives a discarded value, which is not an array, so one
    // check covers both cases.
    const json rows = json::parse(in, nullptr, false);
    if (!rows.is_array()) return cardTable.string() + ": not a list of cards";
    std::filesystem::create_directories(outDir);
    std::map<int, int> perSet;
    std::set<std::string> written;
    for (const json& card : rows) {
        if (!card.is_object() || !card.contains("imageName") || !card["imageName"].is_string())
            return cardTable.string() + ": a card without imageName";
        const std::string image = card["imageName"].get<std::string>();
        const int setId = card.value("setId", 1);
        // The ten looks repeat, so set 11 looks like set 1; ids below 1 use the first look.
        const SetLook& look = kSets[static_cast<std::size_t>((std::max(setId, 1) - 1) % 10)];
        // Counts the cards of this set so far, starting at 0. The number follows the table's row
        // order, so a card inserted early in a set changes the number and look of those after it.
        const int index = perSet[setId]++;
        Canvas canvas(kCardArtWidth, kCardArtHeight);
        for (const json& layer : Layers(card, look, index)) {
            if (auto drawn = DrawRecipeLayer(canvas, layer, {}, fontDir); !drawn)
                return image + ": " + drawn.error();
        }
        const std::vector<std::uint8_t> rgba = canvas.Pixels();
        std::uint8_t* out = nullptr;
        // The encoder allocates the output and returns size 0 when it fails. The buffer must be
        // released with WebPFree, after the file is written.
        const std::size_t size = WebPEncodeRGBA(rgba.data(), kCardArtWidth, kCardArtHeight,
                                                kCardArtWidth * 4, 82.0f, &out);
        if (size == 0) return image + ": the WebP encoder failed";
        const std::filesystem::path file = outDir / (image + ".webp");
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
        WebPFree(out);
        // Bare file names, to compare with the folder's entries below. Two cards with the same
        // imageName share one file, and the later card's picture remains.
        written.insert(file.filename().string());
    }
    // Pictures of removed cards must not reach the package.
    for (const auto& entry : std::filesystem::directory_iterator(outDir))
        if (!written.contains(entry.path().filename().string()))
            std::filesystem::remove(entry.path());
    return {};
}

}  // namespace artgen
