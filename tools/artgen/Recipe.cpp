/*
 * Turns JSON recipes into sprite descriptions, palettes and font materials, and draws the sprites
 * with Canvas. A recipe goes through ReadJson, then its sprite entries are multiplied by
 * Expansions, filled in by Substitute and checked by ParseSprite. Layers stay raw JSON until
 * DrawSprite hands them to DrawLayer, so a mistake inside a layer shows up while drawing, not
 * while loading. Colours are resolved against a palette that has to be loaded before whatever
 * refers to it. Failures travel up as std::expected texts, with callers putting the file, sprite
 * or material name in front. SDL_ttf must be initialised before a text layer is drawn.
 */
#include "Recipe.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

namespace artgen {

namespace {

using nlohmann::json;

std::expected<json, std::string> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::unexpected("cannot open " + file.string());
    // The false argument turns parse exceptions off. A syntax error then comes back as a discarded
    // value, which has to be tested before doc is used.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) return std::unexpected(file.string() + ": not valid JSON");
    return doc;
}

// Expects the leading '#' to be checked by the caller, since only the length and the digits are
// looked at here. "#FF8000" has (7 - 1) / 2 = 3 pairs, giving 255, 128, 0 and the preset alpha of
// 255, so a colour without an alpha pair is opaque. Nine characters give a fourth pair that
// replaces the 255.
std::expected<Rgba, std::string> ParseHex(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::unexpected("bad colour " + text);
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        // stoul throws when a pair does not start with a number, and the catch turns that into the
        // same error text as a wrong length.
        try {
            v[i] = static_cast<unsigned>(std::stoul(text.substr(1 + 2 * i, 2), nullptr, 16));
        } catch (...) {
            return std::unexpected("bad colour " + text);
        }
    }
    return Rgba{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

// A "$name" is answered from the palette and anything else must be a "#" colour. The result is a
// copy, so later changes to the palette do not reach colours that were already resolved.
std::expected<Rgba, std::string> ParseColor(const json& value,
                                            const std::map<std::string, Rgba>& palette) {
    if (!value.is_string()) return std::unexpected("a colour must be a text");
    std::string text = value.get<std::string>();
    if (text.starts_with("$")) {
        auto it = palette.find(text.substr(1));
        if (it == palette.end()) return std::unexpected("unknown palette colour " + text);
        return it->second;
    }
    if (!text.starts_with("#")) return std::unexpected("bad colour " + text);
    return ParseHex(text);
}

std::expected<Paint, std::string> ParsePaint(const json& value,
                                             const std::map<std::string, Rgba>& palette) {
    if (value.is_string()) {
        auto c = ParseColor(value, palette);
        if (!c) return std::unexpected(c.error());
        // A solid paint carries its colour in both stops, so neither is left unset.
        return Paint{Paint::Kind::Solid, *c, *c};
    }
    // The keys are tried in this order, so an object that has both "linear" and "radial" becomes a
    // linear paint.
    for (auto [key, kind] :
         {std::pair{"linear", Paint::Kind::Linear}, std::pair{"radial", Paint::Kind::Radial}}) {
        if (value.is_object() && value.contains(key)) {
            const json& stops = value[key];
            if (!stops.is_array() || stops.size() != 2) {
                return std::unexpected(std::string(key) + " needs two colours");
            }
            auto from = ParseColor(stops[0], palette);
            auto to = ParseColor(stops[1], palette);
            if (!from) return std::unexpected(from.error());
            if (!to) return std::unexpected(to.error());
            return Paint{kind, *from, *to};
        }
    }
    return std::unexpected("a fill is a colour or {\"linear\"|\"radial\": [from, to]}");
}

std::expected<Box, std::string> ParseBox(const json& layer, int width, int height) {
    // Without a box the shape covers the whole canvas, so a background layer needs no coordinates.
    if (!layer.contains("box"))
        return Box{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const json& b = layer["box"];
    if (!b.is_array() || b.size() != 4 ||
        !std::all_of(b.begin(), b.end(), [](const json& v) { return v.is_number(); })) {
        return std::unexpected("box must be [x, y, width, height]");
    }
    return Box{b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}

// Replaces every "{var}" in the texts of a sprite recipe by the values of one expansion.
json Substitute(const json& value, const std::map<std::string, std::string>& vars) {
    // Only text values are filled in: object keys, numbers and booleans pass through unchanged.
    // The result is still a text, so a field that must be a JSON number, such as the sprite size,
    // cannot be supplied by a "{var}".
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (const auto& [name, replacement] : vars) {
            std::string token = "{" + name + "}";
            // The search goes on behind the inserted text, so a replacement that contains its own
            // token does not loop for ever. Variables are applied in name order, so a token
            // brought in by an earlier variable can still be filled by a later one.
            for (size_t pos = text.find(token); pos != std::string::npos;
                 pos = text.find(token, pos + replacement.size())) {
                text.replace(pos, token.size(), replacement);
            }
        }
        return text;
    }
    if (value.is_array() || value.is_object()) {
        json out = value;
        for (auto it = out.begin(); it != out.end(); ++it) *it = Substitute(*it, vars);
        return out;
    }
    return value;
}

// dump() would keep the quotes around a text, so texts are taken as they are. Other values use
// their JSON spelling: 3 becomes "3" and true becomes "true".
std::string AsText(const json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// "for" is a list of dimensions, each a list of variable sets; every combination gives a sprite.
std::expected<std::vector<std::map<std::string, std::string>>, std::string> Expansions(
    const json& sprite) {
    // The single empty set is the seed of the product. It makes a sprite without "for" come out
    // exactly once, and gives the first dimension something to extend.
    std::vector<std::map<std::string, std::string>> combos{{}};
    if (!sprite.contains("for")) return combos;
    const json& dims = sprite["for"];
    if (!dims.is_array()) return std::unexpected("\"for\" must be a list of dimensions");
    for (const json& dim : dims) {
        if (!dim.is_array() || dim.empty()) {
            return std::unexpected("each \"for\" dimension must be a non-empty list of objects");
        }
        std::vector<std::map<std::string, std::string>> next;
        // Each dimension multiplies the list: two states and then three sizes give 1 * 2 = 2 and
        // then 2 * 3 = 6 sets. The first dimension varies slowest, which fixes the order of the
        // sprites in the atlas. When two dimensions set the same variable, the later one wins.
        for (const auto& base : combos) {
            for (const json& set : dim) {
                if (!set.is_object()) return std::unexpected("a \"for\" entry must be an object");
                auto combo = base;
                for (const auto& [k, v] : set.items()) combo[k] = AsText(v);
                next.push_back(std::move(combo));
            }
        }
        combos = std::move(next);
    }
    return combos;
}

std::expected<SpriteRecipe, std::string> ParseSprite(const json& s, const std::string& prefix) {
    if (!s.is_object()) return std::unexpected("a sprite must be an object");
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
        return std::unexpected("sprite without a name");
    }
    SpriteRecipe r;
    r.name = s["name"].get<std::string>();
    // A missing size becomes null and fails the is_array test, so it gets the same message as a
    // malformed one. The kind of each entry is tested before get<int>() reads it.
    const json& size = s.value("size", json());
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
        !size[1].is_number_integer() || size[0].get<int>() <= 0 || size[1].get<int>() <= 0 ||
        size[0].get<int>() > 2048 || size[1].get<int>() > 2048) {
        return std::unexpected(r.name + ": size must be [width, height], 1 to 2048");
    }
    r.width = size[0].get<int>();
    r.height = size[1].get<int>();
    if (s.contains("border")) {
        const json& b = s["border"];
        if (b.is_number()) {
            r.border.fill(b.get<float>());
        } else if (b.is_array() && b.size() == 4) {
            for (int i = 0; i < 4; ++i) {
                if (!b[i].is_number()) return std::unexpected(r.name + ": bad border");
                r.border[i] = b[i].get<float>();
            }
        } else {
            return std::unexpected(r.name + ": border is a number or [left, bottom, right, top]");
        }
        // Opposite borders may meet but not overlap. For a width of 64, left 40 and right 24 are
        // accepted, while left 40 and right 30 add up to 70 and are refused.
        if (r.border[0] + r.border[2] > r.width || r.border[1] + r.border[3] > r.height) {
            return std::unexpected(r.name + ": border larger than the sprite");
        }
    }
    // An "address" in the recipe beats the prefix, even when it is empty. Writing "" therefore
    // keeps one sprite without an address of its own in a recipe that sets a prefix.
    if (s.contains("address")) {
        r.address = s["address"].get<std::string>();
    } else if (!prefix.empty()) {
        r.address = prefix + r.name;
    }
    r.layers = s.value("layers", json::array());
    if (!r.layers.is_array()) return std::unexpected(r.name + ": layers must be a list");
    return r;
}

// Lets unique_ptr close the font on every return path of RenderText, which has to happen before
// TTF_Quit.
struct TtfCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// Coverage of a rendered text, cropped to its ink.
struct Ink {
    int w = 0, h = 0;
    std::vector<std::uint8_t> alpha;
};

// Opens the font anew for each call, so hinting and outline settings never leak from one text or
// pass to the next. The text is drawn in white because only its alpha is kept; the colour comes
// later, from Canvas::Mask.
std::expected<Ink, std::string> RenderText(const std::filesystem::path& fontFile, int size,
                                           int outline, const std::string& text) {
    std::unique_ptr<TTF_Font, TtfCloser> font(TTF_OpenFont(fontFile.string().c_str(), size));
    if (!font) return std::unexpected("cannot open font " + fontFile.string());
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    TTF_SetFontOutline(font.get(), outline);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.get(), text.c_str(), {255, 255, 255, 255});
    if (!rendered) return std::unexpected("cannot draw text \"" + text + "\"");
    // RGBA32 means the bytes R, G, B, A in memory order on any platform, which is what lets
    // alphaAt read the alpha at offset 3. Rows are stepped by pitch because SDL may pad them.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return std::unexpected("cannot convert text surface");
    // The bounds start inside out, so the first inked pixel sets all four. If no pixel has alpha,
    // x1 stays at -1, the test below fails and an Ink of size 0 by 0 is returned.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    auto alphaAt = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    };
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    Ink ink;
    if (x1 >= x0) {
        // Both bounds are inclusive, hence the + 1: ink in columns 3 to 10 is 8 pixels wide.
        ink.w = x1 - x0 + 1;
        ink.h = y1 - y0 + 1;
        ink.alpha.resize(static_cast<size_t>(ink.w) * ink.h);
        for (int y = 0; y < ink.h; ++y) {
            for (int x = 0; x < ink.w; ++x) ink.alpha[y * ink.w + x] = alphaAt(x0 + x, y0 + y);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return ink;
}

std::expected<void, std::string> DrawText(Canvas& canvas, const json& layer,
                                          const std::map<std::string, Rgba>& palette,
                                          const std::filesystem::path& fontDir) {
    if (!layer.contains("text") || !layer["text"].is_string()) {
        return std::unexpected("text layer without \"text\"");
    }
    std::string text = layer["text"].get<std::string>();
    std::filesystem::path fontFile = fontDir / (layer.value("font", "DejaVuSans-Bold") + ".ttf");
    int size = layer.value("size", 32);
    float cx = canvas.Width() / 2.0f, cy = canvas.Height() / 2.0f;
    if (layer.contains("center")) {
        const json& c = layer["center"];
        if (!c.is_array() || c.size() != 2) return std::unexpected("center must be [x, y]");
        cx = c[0].get<float>();
        cy = c[1].get<float>();
    }
    auto color = ParseColor(layer.value("color", json("#000000")), palette);
    if (!color) return std::unexpected(color.error());
    // The passes are painted in list order, so the outline has to go in first for the text colour
    // to lie on top of it. Without a positive outline there is just the colour pass.
    std::vector<std::pair<int, Rgba>> passes;
    if (int outline = layer.value("outline", 0); outline > 0) {
        auto oc = ParseColor(layer.value("outlineColor", json("#000000")), palette);
        if (!oc) return std::unexpected(oc.error());
        passes.emplace_back(outline, *oc);
    }
    passes.emplace_back(0, *color);
    for (const auto& [outline, c] : passes) {
        auto ink = RenderText(fontFile, size, outline, text);
        if (!ink) return std::unexpected(ink.error());
        // Each pass is centred by its own ink size, which keeps the text in the middle of its
        // larger outline, and centres what is visible instead of the font's line box. With cx 128
        // and ink 41 wide, 128 - 20.5 = 107.5 is rounded to 108.
        int x = static_cast<int>(std::lround(cx - ink->w / 2.0f));
        int y = static_cast<int>(std::lround(cy - ink->h / 2.0f));
        canvas.Mask(x, y, ink->w, ink->h, ink->alpha, c);
    }
    return {};
}

std::expected<void, std::string> DrawLayer(Canvas& canvas, const json& layer,
                                           const std::map<std::string, Rgba>& palette,
                                           const std::filesystem::path& fontDir) {
    if (!layer.is_object() || !layer.contains("shape") || !layer["shape"].is_string()) {
        return std::unexpected("a layer needs a \"shape\"");
    }
    std::string shape = layer["shape"].get<std::string>();
    // Text leaves before the box, fill and stroke are read, because it is placed by "center" and
    // coloured by "color" and "outlineColor".
    if (shape == "text") return DrawText(canvas, layer, palette, fontDir);
    auto box = ParseBox(layer, canvas.Width(), canvas.Height());
    if (!box) return std::unexpected(box.error());
    // Fill and stroke are each optional, and a shape with neither draws nothing without being an
    // error. Both are resolved before anything is painted, so a bad colour leaves the canvas as it
    // was.
    std::optional<Paint> fill;
    if (layer.contains("fill")) {
        auto p = ParsePaint(layer["fill"], palette);
        if (!p) return std::unexpected(p.error());
        fill = *p;
    }
    std::optional<Rgba> stroke;
    if (layer.contains("stroke")) {
        auto c = ParseColor(layer["stroke"], palette);
        if (!c) return std::unexpected(c.error());
        stroke = *c;
    }
    float strokeWidth = layer.value("strokeWidth", 2.0f);
    if (shape == "rect") {
        float radius = layer.value("radius", 0.0f);
        // The stroke comes after the fill so that the part of the line lying inside the shape
        // stays visible.
        if (fill) canvas.RoundRect(*box, radius, *fill);
        if (stroke) canvas.RoundRectStroke(*box, radius, strokeWidth, *stroke);
    } else if (shape == "ellipse") {
        if (fill) canvas.Ellipse(*box, *fill);
        if (stroke) canvas.EllipseStroke(*box, strokeWidth, *stroke);
    } else if (shape == "polygon") {
        const json& pts = layer.value("points", json());
        if (!pts.is_array() || pts.size() < 3) return std::unexpected("polygon needs 3+ points");
        std::vector<std::array<float, 2>> points;
        for (const json& p : pts) {
            if (!p.is_array() || p.size() != 2) return std::unexpected("a point is [x, y]");
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        if (fill) canvas.Polygon(points, *box, *fill);
    } else {
        return std::unexpected("unknown shape \"" + shape + "\"");
    }
    return {};
}

// Adds to the palette it is given, and an existing name is overwritten. The json type iterates its
// keys in sorted order, not file order, so a "$" reference sees the colours already in the map and
// the names that sort before it. "rim": "$gold" finds a gold of the same object, while "accent":
// "$gold" needs one that was there before.
std::expected<void, std::string> ReadPaletteInto(const json& doc,
                                                 std::map<std::string, Rgba>& palette) {
    if (!doc.is_object()) return std::unexpected("a palette must be an object");
    for (const auto& [name, value] : doc.items()) {
        auto c = ParseColor(value, palette);
        if (!c) return std::unexpected("palette " + name + ": " + c.error());
        palette[name] = *c;
    }
    return {};
}

}  // namespace

// Gives callers outside this file the layer rules that DrawSprite uses. The error text names no
// sprite or file, so the caller has to add that.
std::expected<void, std::string> DrawRecipeLayer(Canvas& canvas, const json& layer,
                                                 const std::map<std::string, Rgba>& palette,
                                                 const std::filesystem::path& fontDir) {
    return DrawLayer(canvas, layer, palette, fontDir);
}

std::expected<std::map<std::string, Rgba>, std::string> LoadPalette(
    const std::filesystem::path& file) {
    auto doc = ReadJson(file);
    if (!doc) return std::unexpected(doc.error());
    std::map<std::string, Rgba> palette;
    if (auto ok = ReadPaletteInto(*doc, palette); !ok) {
        return std::unexpected(file.string() + ": " + ok.error());
    }
    return palette;
}

namespace {

// Reads optional fields with value(), which throws when a key exists with an incompatible kind. It
// must therefore be called through LoadRecipe, which catches these exceptions.
std::expected<AtlasRecipe, std::string> ParseRecipe(const std::filesystem::path& file,
                                                    const std::map<std::string, Rgba>& palette) {
    auto doc = ReadJson(file);
    if (!doc) return std::unexpected(doc.error());
    auto fail = [&](const std::string& why) { return std::unexpected(file.string() + ": " + why); };
    if (!doc->is_object() || !doc->contains("atlas") || !(*doc)["atlas"].is_string()) {
        return fail("needs an \"atlas\" address");
    }
    AtlasRecipe atlas;
    atlas.address = (*doc)["atlas"].get<std::string>();
    atlas.padding = doc->value("padding", 2);
    // The shared colours are copied first, so the recipe's own palette can refer to them or
    // override them without affecting other recipes.
    atlas.palette = palette;
    if (doc->contains("palette")) {
        if (auto ok = ReadPaletteInto((*doc)["palette"], atlas.palette); !ok)
            return fail(ok.error());
    }
    std::string prefix = doc->value("spriteAddressPrefix", "");
    const json& sprites = doc->value("sprites", json());
    if (!sprites.is_array() || sprites.empty()) return fail("needs a list of sprites");
    std::set<std::string> names;
    for (const json& s : sprites) {
        auto combos = Expansions(s);
        if (!combos) return fail(combos.error());
        for (const auto& vars : *combos) {
            json expanded = Substitute(s, vars);
            expanded.erase("for");
            auto sprite = ParseSprite(expanded, prefix);
            if (!sprite) return fail(sprite.error());
            // Names are compared after expansion. A sprite with "for" has to use its variables in
            // the name, as in "button_{state}", or its second combination is refused as a
            // duplicate.
            if (!names.insert(sprite->name).second) return fail("duplicate sprite " + sprite->name);
            atlas.sprites.push_back(std::move(*sprite));
        }
    }
    return atlas;
}

}  // namespace

std::expected<AtlasRecipe, std::string> LoadRecipe(const std::filesystem::path& file,
                                                   const std::map<std::string, Rgba>& palette) {
    // A field of the wrong JSON kind (a number given as text, say) is a recipe error, not a crash.
    try {
        return ParseRecipe(file, palette);
    } catch (const json::exception& e) {
        return std::unexpected(file.string() + ": " + e.what());
    }
}

// Layers are painted in list order, later ones over earlier ones. The first failing layer ends the
// drawing and the partly painted canvas is dropped.
std::expected<Canvas, std::string> DrawSprite(const SpriteRecipe& sprite, const AtlasRecipe& atlas,
                                              const std::filesystem::path& fontDir) {
    Canvas canvas(sprite.width, sprite.height);
    for (const auto& layer : sprite.layers) {
        if (auto ok = DrawLayer(canvas, layer, atlas.palette, fontDir); !ok) {
            return std::unexpected(sprite.name + ": " + ok.error());
        }
    }
    return canvas;
}

std::expected<std::vector<MaterialRecipe>, std::string> LoadMaterials(
    const std::filesystem::path& file, const std::map<std::string, Rgba>& palette) {
    auto doc = ReadJson(file);
    if (!doc) return std::unexpected(doc.error());
    // On this non-const document, operator[] adds a null for a missing key, so an absent list
    // fails is_array just like one of the wrong kind.
    if (!doc->is_object() || !(*doc)["materials"].is_array())
        return std::unexpected(file.string() + ": no \"materials\" list");
    auto hex = [](Rgba c) {
        // Ten characters hold the '#', eight digits and the closing zero, which is enough because
        // channels from ParseHex lie between 0 and 1. Rounding instead of cutting off gives back
        // the original byte even when v * 255 lands slightly below it.
        char text[10];
        auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                      byte(c.a));
        return std::string(text);
    };
    std::vector<MaterialRecipe> out;
    for (const json& entry : (*doc)["materials"]) {
        if (!entry.is_object() || !entry.contains("address") || !entry["address"].is_string())
            return std::unexpected(file.string() + ": a material without address");
        // Starting from an empty object makes a material with nothing but an address come out as
        // {} instead of null.
        MaterialRecipe material{entry["address"].get<std::string>(), json::object()};
        for (const auto& [key, value] : entry.items()) {
            if (key == "address") continue;
            // Any key ending in "Color" is accepted and resolved, so a new colour field needs no
            // change here. Other fields have to be listed below, which makes a misspelt name an
            // error. The address is left out of the fields because it becomes the file name.
            if (key.ends_with("Color")) {
                auto color = ParseColor(value, palette);
                if (!color) return std::unexpected(material.address + ": " + color.error());
                material.fields[key] = hex(*color);
            } else if (key == "outlineWidth" || key == "underlayOffset") {
                material.fields[key] = value;
            } else {
                return std::unexpected(material.address + ": unknown field " + key);
            }
        }
        out.push_back(std::move(material));
    }
    return out;
}

}  // namespace artgen
