#pragma once

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/FontMaterial.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: the node's rectangle filled with laid-out text, rich-text tags included. Sizes
// (font size, spacing, tag values) are canvas units. Glyphs are rasterised at the canvas's
// pixel scale, so a label scaled by an animation keeps its glyph size and is resampled.
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;  // the UI system's default font when none
    std::shared_ptr<FontMaterial> fontMaterial;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool enableWordWrapping = true;
    TextOverflow overflowMode = TextOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 0;
    float characterSpacing = 0;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    // What a reader sees: the text without tags.
    std::string GetParsedText() const;

    // Canvas units the text needs: the widest line without wrapping, and the height of all
    // lines at the current width.
    float GetPreferredWidth();
    float GetPreferredHeight();

    // The link under a screen point (index into Links()), or -1.
    int FindIntersectingLink(Vector2 screenPoint, const Camera* camera);
    const std::vector<TextLink>& Links();
    const TextLayoutResult& CurrentLayout();

    void BuildMesh(VertexHelper& vh, std::vector<MeshRun>& runs, const MeshContext& ctx) override;

private:
    struct CacheKey {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0;
        TextAnchor alignment{};
        bool wrap = false;
        TextOverflow overflow{};
        bool rich = false;
        float lineSpacing = 0;
        float characterSpacing = 0;
        Color32 rgb;
        float width = 0;
        float height = 0;
        float scale = 0;
        bool operator==(const CacheKey&) const = default;
    };

    std::shared_ptr<Font> EffectiveFont() const;
    float CanvasPixelsPerUnit();
    const TextLayoutResult& Layout(float scale);

    CacheKey cacheKey_;
    TextLayoutResult cache_;
    bool cacheValid_ = false;
    float layoutScale_ = 1;
};

}  // namespace engine
