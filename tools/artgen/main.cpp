// artgen: draws sprite atlases from JSON recipes into <out>/<atlas>.png and <out>/<atlas>.json.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <CLI/CLI.hpp>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "AtlasPacker.h"
#include "CardArt.h"
#include "Recipe.h"

namespace {

using nlohmann::json;

// Binary mode keeps the bytes as they are, which the comparison in WriteIfChanged depends on. A
// file that cannot be opened gives an empty text, the same as an empty file.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Leaves the file untouched when its content is already right, so later steps see no change.
bool WriteIfChanged(const std::filesystem::path& file, const std::string& content) {
    // The test for existence is needed because ReadAll gives "" for a missing file; without it,
    // empty content would never create the file.
    if (std::filesystem::exists(file) && ReadAll(file) == content) return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

// Repeats each sprite's edge pixels one pixel outwards, into its padding.
void Extrude(std::vector<std::uint8_t>& page, int pageWidth, int pageHeight, int x, int y, int w,
             int h) {
    auto at = [&](int px, int py) {
        return page.data() + (static_cast<size_t>(py) * pageWidth + px) * 4;
    };
    // Walks the sprite's rectangle grown by one pixel on each side and skips the inside. Clamping
    // picks the nearest sprite pixel: for w = 4, column 4 copies column 3 and column -1 copies
    // column 0, and the corners repeat the corner pixels. This keeps filtered sampling at the edge
    // from mixing in transparent pixels. Width and height must be at least 1 for the clamp to be
    // valid, which ParseSprite ensures.
    for (int j = -1; j <= h; ++j) {
        for (int i = -1; i <= w; ++i) {
            if (i >= 0 && i < w && j >= 0 && j < h) continue;
            int tx = x + i, ty = y + j;
            // A sprite at the border of the page has no room on that side, so the ring is cut off
            // there.
            if (tx < 0 || ty < 0 || tx >= pageWidth || ty >= pageHeight) continue;
            std::memcpy(at(tx, ty), at(x + std::clamp(i, 0, w - 1), y + std::clamp(j, 0, h - 1)),
                        4);
        }
    }
}

bool SavePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int w,
             int h) {
    // The surface borrows the pixel buffer instead of copying it, so rgba must outlive it. The
    // const_cast is there because SDL takes a mutable pointer; saving only reads the pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    std::filesystem::path temp = file;
    temp += ".tmp";
    // The PNG is encoded into a temporary file first, so that its bytes can be compared with the
    // existing file and an unchanged atlas keeps its timestamp.
    bool ok = IMG_SavePNG(surface, temp.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) return false;
    ok = WriteIfChanged(file, ReadAll(temp));
    std::filesystem::remove(temp);
    return ok;
}

bool BuildAtlas(const artgen::AtlasRecipe& atlas, const std::filesystem::path& fontDir,
                const std::filesystem::path& outDir) {
    std::vector<artgen::Canvas> canvases;
    std::vector<std::pair<int, int>> sizes;
    // All sprites are drawn before anything is written, so a failing sprite leaves the atlas files
    // of an earlier run in place. Canvases, sizes and pack.places share the order of
    // atlas.sprites, and the loop below relies on that common index.
    for (const auto& sprite : atlas.sprites) {
        auto canvas = artgen::DrawSprite(sprite, atlas, fontDir);
        if (!canvas) {
            std::cerr << "artgen: " << atlas.address << ": " << canvas.error() << "\n";
            return false;
        }
        sizes.emplace_back(sprite.width, sprite.height);
        canvases.push_back(std::move(*canvas));
    }
    artgen::PackResult pack = artgen::PackAtlas(sizes, atlas.padding);
    std::vector<std::uint8_t> page(static_cast<size_t>(pack.width) * pack.height * 4, 0);
    json sprites = json::array();
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const auto& sprite = atlas.sprites[i];
        auto [x, y] = pack.places[i];
        std::vector<std::uint8_t> pixels = canvases[i].Pixels();
        for (int row = 0; row < sprite.height; ++row) {
            // Copies one row at a time because the page is wider than most sprites. On a page 512
            // wide, the first row of a sprite at x 10, y 20 starts at byte (20 * 512 + 10) * 4 =
            // 41000.
            std::memcpy(page.data() + (static_cast<size_t>(y + row) * pack.width + x) * 4,
                        pixels.data() + static_cast<size_t>(row) * sprite.width * 4,
                        static_cast<size_t>(sprite.width) * 4);
        }
        // Without padding the extra ring would overwrite the pixels of neighbouring sprites.
        if (atlas.padding > 0)
            Extrude(page, pack.width, pack.height, x, y, sprite.width, sprite.height);
        json entry = {
            {"name", sprite.name},
            {"rect", {{"x", x}, {"y", y}, {"width", sprite.width}, {"height", sprite.height}}},
            {"border",
             {{"left", sprite.border[0]},
              {"bottom", sprite.border[1]},
              {"right", sprite.border[2]},
              {"top", sprite.border[3]}}}};
        // The key is left out, not written empty, for a sprite that has no address of its own.
        if (!sprite.address.empty()) entry["address"] = sprite.address;
        sprites.push_back(std::move(entry));
    }
    std::filesystem::path png = outDir / (atlas.address + ".png");
    json meta = {{"atlas", atlas.address},
                 {"texture", png.filename().string()},
                 {"width", pack.width},
                 {"height", pack.height},
                 {"sprites", std::move(sprites)}};
    // The picture is written before its description, and the description is skipped if the picture
    // fails.
    if (!SavePng(png, page, pack.width, pack.height) ||
        !WriteIfChanged(outDir / (atlas.address + ".json"), meta.dump(2) + "\n")) {
        std::cerr << "artgen: cannot write " << atlas.address << " into " << outDir << "\n";
        return false;
    }
    return true;
}

// Every material of the recipes into its own file; files of materials no longer described go.
bool WriteMaterials(const std::vector<std::filesystem::path>& recipes,
                    const std::map<std::string, artgen::Rgba>& palette,
                    const std::filesystem::path& outDir) {
    if (outDir.empty()) {
        std::cerr << "artgen: --materials needs --materials-out\n";
        return false;
    }
    std::filesystem::create_directories(outDir);
    std::set<std::string> written;
    for (const auto& file : recipes) {
        auto materials = artgen::LoadMaterials(file, palette);
        if (!materials) {
            std::cerr << "artgen: " << materials.error() << "\n";
            return false;
        }
        for (const auto& material : *materials) {
            // The set spans all recipe files, so an address may occur once in the whole run. It is
            // checked before writing, so a duplicate does not overwrite the first material.
            if (!written.insert(material.address).second ||
                !WriteIfChanged(outDir / (material.address + ".json"),
                                material.fields.dump(2) + "\n")) {
                std::cerr << "artgen: material " << material.address << " defined twice or not "
                          << "written\n";
                return false;
            }
        }
    }
    // Reached only when every material was written. It looks at names without their extension and
    // spares no file type, so outDir has to be a folder of its own. Sharing it with the atlases
    // would delete them here, and the cleanup in main would then remove the materials.
    for (const auto& entry : std::filesystem::directory_iterator(outDir))
        if (!written.contains(entry.path().stem().string())) std::filesystem::remove(entry.path());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws sprite atlases from recipes"};
    std::filesystem::path outDir;
    std::filesystem::path fontDir = "/usr/share/fonts/truetype/dejavu";
    std::filesystem::path paletteFile;
    std::vector<std::filesystem::path> recipes;
    std::filesystem::path stamp;
    std::filesystem::path cardTable;
    std::filesystem::path cardsOut;
    app.add_option("--out", outDir, "Folder for <atlas>.png and <atlas>.json")->required();
    app.add_option("--fonts", fontDir, "Folder of the .ttf fonts the recipes name");
    app.add_option("--palette", paletteFile,
                   "Shared colours, a JSON object of name to #RRGGBB[AA]");
    app.add_option("--stamp", stamp, "File touched after a successful run");
    app.add_option("--cards", cardTable, "Card table JSON whose pictures are drawn");
    app.add_option("--cards-out", cardsOut, "Folder for the card pictures, <imageName>.webp");
    std::vector<std::filesystem::path> materialRecipes;
    std::filesystem::path materialsOut;
    app.add_option("--materials", materialRecipes, "Font material recipes");
    app.add_option("--materials-out", materialsOut, "Folder for the materials, <address>.json");
    app.add_option("recipes", recipes, "Recipe files")->required();
    CLI11_PARSE(app, argc, argv);

    // No SDL subsystem is requested, since only surfaces are used and no window or display is
    // needed.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::cerr << "artgen: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    std::map<std::string, artgen::Rgba> palette;
    // Without a palette file the map stays empty and "$" colours must come from a recipe's own
    // palette. A broken palette ends the run at once, because the recipes build on it.
    if (!paletteFile.empty()) {
        auto loaded = artgen::LoadPalette(paletteFile);
        if (!loaded) {
            std::cerr << "artgen: " << loaded.error() << "\n";
            return 1;
        }
        palette = std::move(*loaded);
    }
    std::filesystem::create_directories(outDir);
    std::set<std::string> atlases;
    int failures = 0;
    // A failing recipe is counted and the loop goes on, so one run reports the problems of all
    // recipes.
    for (const auto& file : recipes) {
        auto recipe = artgen::LoadRecipe(file, palette);
        if (!recipe) {
            std::cerr << "artgen: " << recipe.error() << "\n";
            ++failures;
            continue;
        }
        // Two recipes with the same address would write the same two files, so the second is
        // refused before it is drawn.
        if (!atlases.insert(recipe->address).second) {
            std::cerr << "artgen: " << file << ": atlas " << recipe->address << " defined twice\n";
            ++failures;
            continue;
        }
        if (!BuildAtlas(*recipe, fontDir, outDir)) ++failures;
    }
    if (!cardTable.empty()) {
        if (const std::string error = artgen::DrawCardArt(
                cardTable, fontDir, cardsOut.empty() ? outDir / "cards" : cardsOut);
            !error.empty()) {
            std::cerr << "artgen: " << error << "\n";
            ++failures;
        }
    }
    if (!materialRecipes.empty() && !WriteMaterials(materialRecipes, palette, materialsOut))
        ++failures;
    TTF_Quit();
    SDL_Quit();
    // The cleanup must not run after a failure: a recipe that could not be loaded is missing from
    // atlases, and its files from an earlier run would be deleted as if it had been removed.
    if (failures > 0) return 1;
    // Atlases of removed recipes must not reach the package.
    for (const auto& entry : std::filesystem::directory_iterator(outDir)) {
        // Only the two file types written for atlases are considered, and subfolders are not
        // entered, so the default "cards" folder is left alone.
        auto ext = entry.path().extension();
        if ((ext == ".png" || ext == ".json") && !atlases.contains(entry.path().stem().string())) {
            std::filesystem::remove(entry.path());
        }
    }
    // Written last, so a new timestamp on the stamp means that every step succeeded.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << atlases.size() << " atlases\n";
    return 0;
}
