/*
 * Lays out a label's text in pixels and turns the glyphs into textured quads in canvas units.
 * Measuring, link lookup and BuildMesh all go through Layout, which keeps one cached result and
 * recomputes it when an input differs. Layout coordinates start at the rectangle's top left with y
 * down, while the node's y points up, so results are divided by the scale and flipped on the way
 * out.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::shared_ptr<Font> Text::EffectiveFont() const {
    if (font) return font;
    UiSystem* ui = UiSystem::Of(GetHost());
    return ui ? ui->DefaultFont() : nullptr;
}

std::string Text::GetParsedText() const {
    return richText ? StripRichText(text) : text;
}

float Text::CanvasPixelsPerUnit() {
    Canvas* canvas = GetCanvas();
    if (!canvas) return 1;
    Canvas* root = canvas->RootCanvas();
    // Screen-space canvases already know their pixel scale. In world space it is the root's x
    // scale times the camera's pixels per unit: 0.01 at 100 pixels per unit gives 1.
    if (root->renderMode != RenderMode::WorldSpace) return root->ScaleFactor();
    Camera* camera = root->EventCamera();
    float ppu = camera ? camera->PixelsPerUnit() : 1;
    return std::fabs(root->Rect().LossyScale().x) * ppu;
}

const TextLayoutResult& Text::Layout(float scale) {
    std::shared_ptr<Font> face = EffectiveFont();
    engine::Rect r = Rect().LocalRect();
    Color32 rgb = ToColor32(color);
    // Alpha stays out of the layout and its key, so fading a label does not lay it out again;
    // BuildMesh multiplies the real alpha in.
    rgb.a = 255;
    CacheKey key{text,         face.get(), fontSize,    alignment,        enableWordWrapping,
                 overflowMode, richText,   lineSpacing, characterSpacing, rgb,
                 r.width,      r.height,   scale};
    // The returned reference points at the single cache entry, so a later call with other inputs
    // overwrites what an earlier caller holds.
    if (cacheValid_ && key == cacheKey_) return cache_;
    TextStyle style;
    style.font = face;
    // Lengths go to the layout in pixels: size 36 at scale 2 is laid out at 72.
    style.fontSize = fontSize * scale;
    style.color = rgb;
    style.alignment = alignment;
    style.wordWrap = enableWordWrapping;
    style.overflow = overflowMode;
    style.richText = richText;
    style.lineSpacing = lineSpacing * scale;
    style.characterSpacing = characterSpacing * scale;
    cache_ = LayoutText(text, style, r.width * scale, r.height * scale, scale);
    cacheKey_ = std::move(key);
    cacheValid_ = true;
    layoutScale_ = scale;
    return cache_;
}

const TextLayoutResult& Text::CurrentLayout() {
    return Layout(CanvasPixelsPerUnit());
}
const std::vector<TextLink>& Text::Links() {
    return CurrentLayout().links;
}

float Text::GetPreferredWidth() {
    float scale = CanvasPixelsPerUnit();
    return Layout(scale).preferredWidth / scale;
}

float Text::GetPreferredHeight() {
    float scale = CanvasPixelsPerUnit();
    return Layout(scale).preferredHeight / scale;
}

int Text::FindIntersectingLink(Vector2 screenPoint, const Camera* camera) {
    const TextLayoutResult& layout = CurrentLayout();
    if (layout.links.empty()) return -1;
    engine::Rect r = Rect().LocalRect();
    Vector2 local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(Rect(), screenPoint, camera);
    // Moves the point into layout space, using the scale CurrentLayout has just stored. With r.y =
    // -50, height 100, local.y = 30 and scale 2, the y passed is (-50 + 100 - 30) * 2 = 40 pixels
    // below the top.
    return layout.FindLink((local.x - r.x) * layoutScale_,
                           (r.y + r.height - local.y) * layoutScale_);
}

void Text::BuildMesh(VertexHelper& vh, std::vector<MeshRun>& runs, const MeshContext& ctx) {
    vh.Clear();
    // The scale divides every glyph position below, so a context without a positive one falls back
    // to 1.
    float scale = ctx.canvasPixelsPerUnit > 0 ? ctx.canvasPixelsPerUnit : 1;
    const TextLayoutResult& layout = Layout(scale);
    if (layout.glyphs.empty()) return;
    engine::Rect r = Rect().LocalRect();
    Vector2 origin{r.x, r.y + r.height};
    // When the label maps one layout pixel to one target pixel, land glyphs on whole pixels
    // so they are copied, not resampled.
    const Affine2& m = ctx.localToPixels;
    // Holds when there is no rotation or skew and both axes match the layout scale. The d term is
    // compared with -scale because target rows run downwards.
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && std::fabs(m.a - scale) < 1e-3f &&
        std::fabs(m.d + scale) < 1e-3f) {
        Vector3 p = m.Apply({origin.x, origin.y, 0});
        // The pixel error is divided by the scale to get canvas units: 10.3 at scale 2 moves the
        // origin by -0.15. The y correction is subtracted because the two y axes are opposed.
        origin.x += (std::round(p.x) - p.x) / scale;
        origin.y -= (std::round(p.y) - p.y) / scale;
    }
    float alpha = std::clamp(color.a, 0.0f, 1.0f);
    // Groups glyphs by page texture, in order of first use, so each page becomes one run. The
    // pointers refer to the cached layout and stay valid because nothing here calls Layout again.
    std::vector<std::pair<const Texture*, std::vector<const PlacedGlyph*>>> byTexture;
    for (const PlacedGlyph& g : layout.glyphs) {
        const Texture* page = g.font->Page(g.page).get();
        auto it = std::find_if(byTexture.begin(), byTexture.end(),
                               [page](const auto& entry) { return entry.first == page; });
        if (it == byTexture.end()) {
            byTexture.push_back({page, {}});
            it = byTexture.end() - 1;
        }
        it->second.push_back(&g);
    }
    // Passes drawn under the face: the shadow, then the outline in eight directions.
    struct Pass {
        Vector2 offset;
        Color color;
        bool face;
    };
    // Passes are drawn in list order, so the face goes in last to cover the shadow and outline.
    std::vector<Pass> passes;
    const FontMaterial* mat = fontMaterial.get();
    if (mat && (mat->underlayOffset.x != 0 || mat->underlayOffset.y != 0)) {
        passes.push_back({mat->underlayOffset, mat->underlayColor, false});
    }
    if (mat && mat->outlineWidth > 0) {
        // The diagonal offset is w / √2, which keeps all eight copies at distance w: a width of 2
        // gives about 1.41 on each axis.
        float w = mat->outlineWidth, d = w * 0.70710678f;
        for (Vector2 o : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w},
                          Vector2{d, d}, Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}}) {
            passes.push_back({o, mat->outlineColor, false});
        }
    }
    passes.push_back({{}, mat ? mat->faceColor : Color::White(), true});
    for (const auto& [page, glyphs] : byTexture) {
        size_t first = vh.Indices().size();
        float tw = static_cast<float>(page->Width()), th = static_cast<float>(page->Height());
        for (const Pass& pass : passes) {
            for (const PlacedGlyph* g : glyphs) {
                Color32 c = g->color;
                if (pass.face) {
                    c = {static_cast<std::uint8_t>(
                             std::lround(c.r * std::clamp(pass.color.r, 0.0f, 1.0f))),
                         static_cast<std::uint8_t>(
                             std::lround(c.g * std::clamp(pass.color.g, 0.0f, 1.0f))),
                         static_cast<std::uint8_t>(
                             std::lround(c.b * std::clamp(pass.color.b, 0.0f, 1.0f))),
                         static_cast<std::uint8_t>(
                             std::lround(c.a * std::clamp(pass.color.a, 0.0f, 1.0f)))};
                } else {
                    // Under-passes replace the glyph's colour but keep its alpha, so a
                    // half-transparent glyph gets a half-transparent outline. An opaque outline on
                    // a glyph of alpha 128 gets 128, then 64 once a label alpha of 0.5 is applied.
                    c = ToColor32(pass.color);
                    c.a = static_cast<std::uint8_t>(std::lround(c.a * (g->color.a / 255.0f)));
                }
                c.a = static_cast<std::uint8_t>(std::lround(c.a * alpha));
                Vector2 min{origin.x + g->x / scale + pass.offset.x,
                            origin.y - (g->y + g->source.height) / scale + pass.offset.y};
                Vector2 max{origin.x + (g->x + g->source.width) / scale + pass.offset.x,
                            origin.y - g->y / scale + pass.offset.y};
                // Glyph rows count from the page's top but v counts from the bottom, hence the 1 -
                // y. Rows 0 to 32 of a page 256 high map to v 0.875 to 1.
                UvRect uv{g->source.x / tw, 1 - g->source.YMax() / th, g->source.XMax() / tw,
                          1 - g->source.y / th};
                vh.AddQuad(min, max, uv, c);
            }
        }
        runs.push_back({page, first, vh.Indices().size() - first});
    }
}

}  // namespace engine
