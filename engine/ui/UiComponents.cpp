/*
 * Binds component names to functions that copy JSON properties onto UI, camera and audio
 * components. RegisterUiComponents hands each function to the registry; when run, it receives the
 * component, its properties and a TemplateContext that reads values, loads assets, finds nodes and
 * takes errors. Plain fields are read with their current value as the fallback, so an omitted key
 * leaves them as they were. Shared steps are layered: graphic properties come before those of
 * images and texts, layout group properties before those of linear and grid groups. Bad enum
 * names, paddings and node paths are reported through ctx.Error and leave the field unchanged.
 */
#include "engine/ui/UiComponents.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using json = nlohmann::json;

// An enum field written as one of its value names, in declaration order.
template <class E, std::size_t N>
E ReadEnum(TemplateContext& ctx, const json& props, std::string_view key, E fallback,
           const std::array<std::string_view, N>& names) {
    // An absent key is normal and returns the fallback silently; a name that matches nothing is
    // reported first. Callers pass the field's current value, so both cases keep it.
    if (!props.contains(key)) return fallback;
    std::string value = ctx.Read(props, key, std::string());
    for (std::size_t i = 0; i < N; ++i) {
        // The position in the array becomes the enum value, so names must follow the enum's order,
        // with values counting from 0 without gaps. For MovementType, "Clamped" is found at index
        // 2 and cast to the third enumerator. Adding or reordering an enumerator means changing
        // the matching array too, since the compiler cannot notice a mismatch. The comparison is
        // exact, including case.
        if (names[i] == value) return static_cast<E>(i);
    }
    ctx.Error(std::string(key) + ": unknown value \"" + value + "\"");
    return fallback;
}

// Returns null both for an absent key and for a path that finds nothing, but only the second is an
// error. Callers test the result before storing it, so neither case clears a node that is already
// set.
Node* ReadNode(TemplateContext& ctx, const json& props, std::string_view key) {
    if (!props.contains(key)) return nullptr;
    std::string path = ctx.Read(props, key, std::string());
    Node* node = ctx.FindNode(path);
    if (!node) ctx.Error(std::string(key) + ": no node \"" + path + "\"");
    return node;
}

// Shared by the text alignment and the layout groups' childAlignment. It runs row by row from the
// top, three names to a row, so "MiddleCenter" is index 4.
constexpr std::array<std::string_view, 9> kTextAnchors = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

void ApplyLayoutGroup(LayoutGroup& group, const json& props, TemplateContext& ctx) {
    if (props.contains("padding")) {
        // [left, right, top, bottom]
        const json& p = props["padding"];
        // Padding is taken whole or not at all. The size is checked before indexing and each
        // element's type before get<float>, which throws on a value that is not a number. An array
        // of three numbers, or one holding a string, reports the error and keeps the old padding.
        if (p.is_array() && p.size() == 4 &&
            std::all_of(p.begin(), p.end(), [](const json& v) { return v.is_number(); })) {
            group.padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(),
                             p[3].get<float>()};
        } else {
            ctx.Error("padding must be [left, right, top, bottom]");
        }
    }
    group.childAlignment =
        ReadEnum(ctx, props, "childAlignment", group.childAlignment, kTextAnchors);
}

// Takes the common base of the horizontal and vertical groups, so one function serves both
// registrations. Padding and alignment come from the layout group step, which the grid uses too.
void ApplyLinearLayout(HorizontalOrVerticalLayoutGroup& group, const json& props,
                       TemplateContext& ctx) {
    ApplyLayoutGroup(group, props, ctx);
    group.spacing = ctx.Read(props, "spacing", group.spacing);
    group.childControlWidth = ctx.Read(props, "childControlWidth", group.childControlWidth);
    group.childControlHeight = ctx.Read(props, "childControlHeight", group.childControlHeight);
    group.childForceExpandWidth =
        ctx.Read(props, "childForceExpandWidth", group.childForceExpandWidth);
    group.childForceExpandHeight =
        ctx.Read(props, "childForceExpandHeight", group.childForceExpandHeight);
    group.reverseArrangement = ctx.Read(props, "reverseArrangement", group.reverseArrangement);
}

}  // namespace

void ApplyGraphicProperties(Graphic& graphic, const json& props, TemplateContext& ctx) {
    graphic.color = ctx.Read(props, "color", graphic.color);
    graphic.raycastTarget = ctx.Read(props, "raycastTarget", graphic.raycastTarget);
}

void ApplyImageProperties(Image& image, const json& props, TemplateContext& ctx) {
    ApplyGraphicProperties(image, props, ctx);
    // The key is tested first because Load would otherwise run without a path and its result would
    // replace the current sprite. An omitted key therefore keeps the sprite the image has.
    if (props.contains("sprite")) image.sprite = ctx.Load<Sprite>(ctx.Read(props, "sprite", ""));
    image.type = ReadEnum(ctx, props, "imageType", image.type,
                          std::array<std::string_view, 3>{"Simple", "Sliced", "Filled"});
    image.preserveAspect = ctx.Read(props, "preserveAspect", image.preserveAspect);
    image.fillCenter = ctx.Read(props, "fillCenter", image.fillCenter);
    image.fillMethod =
        ReadEnum(ctx, props, "fillMethod", image.fillMethod,
                 std::array<std::string_view, 5>{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                 "Radial360"});
    image.fillOrigin = ctx.Read(props, "fillOrigin", image.fillOrigin);
    image.fillAmount = ctx.Read(props, "fillAmount", image.fillAmount);
    image.fillClockwise = ctx.Read(props, "fillClockwise", image.fillClockwise);
    image.pixelsPerUnitMultiplier =
        ctx.Read(props, "pixelsPerUnitMultiplier", image.pixelsPerUnitMultiplier);
    // This is an action, not a stored setting: an absent or false key leaves the size alone. It
    // runs last so that the sprite, image type and pixelsPerUnitMultiplier already hold their new
    // values when the size is set.
    if (ctx.Read(props, "nativeSize", false)) image.SetNativeSize();
}

void ApplyTextProperties(Text& text, const json& props, TemplateContext& ctx) {
    ApplyGraphicProperties(text, props, ctx);
    text.text = ctx.Read(props, "text", text.text);
    // A label with no font of its own falls back to the UI system's default at layout time, so
    // templates can leave this key out. As with sprites, the load happens only when the key is
    // present.
    if (props.contains("font")) text.font = ctx.Load<Font>(ctx.Read(props, "font", ""));
    if (props.contains("fontMaterial"))
        text.fontMaterial = ctx.Load<FontMaterial>(ctx.Read(props, "fontMaterial", ""));
    text.fontSize = ctx.Read(props, "fontSize", text.fontSize);
    text.alignment = ReadEnum(ctx, props, "alignment", text.alignment, kTextAnchors);
    text.enableWordWrapping = ctx.Read(props, "enableWordWrapping", text.enableWordWrapping);
    text.overflowMode =
        ReadEnum(ctx, props, "overflowMode", text.overflowMode,
                 std::array<std::string_view, 3>{"Overflow", "Truncate", "Ellipsis"});
    text.richText = ctx.Read(props, "richText", text.richText);
    text.lineSpacing = ctx.Read(props, "lineSpacing", text.lineSpacing);
    text.characterSpacing = ctx.Read(props, "characterSpacing", text.characterSpacing);
}

void ApplySelectableProperties(Selectable& selectable, const json& props, TemplateContext& ctx) {
    // The fallback is the widget's own flag, not IsInteractable(). The latter also asks the canvas
    // groups above, so a group that is blocked for the moment would be written into the widget for
    // good.
    selectable.SetInteractable(ctx.Read(props, "interactable", selectable.Interactable()));
    // SetInteractable has already repainted with the previous transition; a change made here shows
    // at the next ApplyTransition, which LateUpdate runs.
    selectable.transition = ReadEnum(ctx, props, "transition", selectable.transition,
                                     std::array<std::string_view, 2>{"None", "ColorTint"});
}

// The strings are the names a component is registered under, so renaming one breaks templates that
// use it even though the C++ still compiles. An entry is a named function where others share it or
// it is long, otherwise a small lambda.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Image>("Image", ApplyImageProperties);
    // Takes just the colour and raycast target; the texture is not among the properties read here.
    registry.Register<RawImage>("RawImage",
                                [](RawImage& image, const json& p, TemplateContext& ctx) {
                                    ApplyGraphicProperties(image, p, ctx);
                                });
    registry.Register<Text>("Text", ApplyTextProperties);
    registry.Register<ImageEffect>(
        "ImageEffect", [](ImageEffect& e, const json& p, TemplateContext& ctx) {
            e.effectMode = ReadEnum(ctx, p, "effectMode", e.effectMode,
                                    std::array<std::string_view, 2>{"None", "Nega"});
            e.effectFactor = ctx.Read(p, "effectFactor", e.effectFactor);
        });
    registry.Register<Button>("Button", [](Button& b, const json& p, TemplateContext& ctx) {
        // Click listeners are not read from the template; code adds them to onClick.
        ApplySelectableProperties(b, p, ctx);
    });
    registry.Register<Toggle>("Toggle", [](Toggle& t, const json& p, TemplateContext& ctx) {
        ApplySelectableProperties(t, p, ctx);
        // Applying a template is not a user's click, so listeners are not told. The fallback is
        // the current state, and since a Toggle starts on, a template must say "isOn": false to
        // get one that is off.
        t.SetIsOnWithoutNotify(ctx.Read(p, "isOn", t.IsOn()));
    });
    registry.Register<Canvas>("Canvas", [](Canvas& c, const json& p, TemplateContext& ctx) {
        c.renderMode = ReadEnum(ctx, p, "renderMode", c.renderMode,
                                std::array<std::string_view, 3>{"ScreenSpaceOverlay",
                                                                "ScreenSpaceCamera", "WorldSpace"});
        c.planeDistance = ctx.Read(p, "planeDistance", c.planeDistance);
        c.sortingLayerName = ctx.Read(p, "sortingLayerName", c.sortingLayerName);
        c.sortingOrder = ctx.Read(p, "sortingOrder", c.sortingOrder);
        c.overrideSorting = ctx.Read(p, "overrideSorting", c.overrideSorting);
    });
    registry.Register<CanvasScaler>(
        "CanvasScaler", [](CanvasScaler& s, const json& p, TemplateContext& ctx) {
            // The fields of both scale modes are read whichever mode is chosen, so values for the
            // other mode can stay in the template without an error.
            s.uiScaleMode = ReadEnum(
                ctx, p, "uiScaleMode", s.uiScaleMode,
                std::array<std::string_view, 2>{"ConstantPixelSize", "ScaleWithScreenSize"});
            s.referenceResolution = ctx.Read(p, "referenceResolution", s.referenceResolution);
            s.matchWidthOrHeight = ctx.Read(p, "matchWidthOrHeight", s.matchWidthOrHeight);
            s.scaleFactor = ctx.Read(p, "scaleFactor", s.scaleFactor);
        });
    registry.Register<CanvasGroup>(
        "CanvasGroup", [](CanvasGroup& g, const json& p, TemplateContext& ctx) {
            // Alpha goes through its setter while the other three are plain assignments; keep it
            // that way, so that whatever SetAlpha does beyond storing the value also happens for
            // templates.
            g.SetAlpha(ctx.Read(p, "alpha", g.alpha));
            g.interactable = ctx.Read(p, "interactable", g.interactable);
            g.blocksRaycasts = ctx.Read(p, "blocksRaycasts", g.blocksRaycasts);
            g.ignoreParentGroups = ctx.Read(p, "ignoreParentGroups", g.ignoreParentGroups);
        });
    registry.Register<RectMask2D>("RectMask2D", [](RectMask2D& m, const json& p,
                                                   TemplateContext& ctx) {
        // [left, bottom, right, top]
        Vector2 lb = ctx.Read(p, "paddingLeftBottom", Vector2{m.padding.left, m.padding.bottom});
        Vector2 rt = ctx.Read(p, "paddingRightTop", Vector2{m.padding.right, m.padding.top});
        // The padding arrives as two vectors, and either may be left out because both fall back to
        // the current sides. A paddingLeftBottom of (4, 8) alone gives {4, 8, right, top} with the
        // last two unchanged. This order differs from the layout groups' left, right, top, bottom.
        m.padding = {lb.x, lb.y, rt.x, rt.y};
    });
    registry.Register<Camera>("Camera", [](Camera& c, const json& p, TemplateContext& ctx) {
        c.orthographicSize = ctx.Read(p, "orthographicSize", c.orthographicSize);
        c.depth = ctx.Read(p, "depth", c.depth);
        c.isMainCamera = ctx.Read(p, "isMainCamera", c.isMainCamera);
    });
    registry.Register<AudioSource>("AudioSource",
                                   [](AudioSource& a, const json& p, TemplateContext& ctx) {
                                       // A source without this key keeps its clip, while the
                                       // settings below are still applied to it.
                                       if (p.contains("clip"))
                                           a.clip = ctx.Load<AudioClip>(ctx.Read(p, "clip", ""));
                                       a.loop = ctx.Read(p, "loop", a.loop);
                                       a.playOnAwake = ctx.Read(p, "playOnAwake", a.playOnAwake);
                                       a.volume = ctx.Read(p, "volume", a.volume);
                                   });
    registry.Register<LayoutElement>(
        "LayoutElement", [](LayoutElement& e, const json& p, TemplateContext& ctx) {
            e.ignoreLayout = ctx.Read(p, "ignoreLayout", e.ignoreLayout);
            e.minWidth = ctx.Read(p, "minWidth", e.minWidth);
            e.minHeight = ctx.Read(p, "minHeight", e.minHeight);
            e.preferredWidth = ctx.Read(p, "preferredWidth", e.preferredWidth);
            e.preferredHeight = ctx.Read(p, "preferredHeight", e.preferredHeight);
            e.flexibleWidth = ctx.Read(p, "flexibleWidth", e.flexibleWidth);
            e.flexibleHeight = ctx.Read(p, "flexibleHeight", e.flexibleHeight);
        });
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", ApplyLinearLayout);
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup", ApplyLinearLayout);
    registry.Register<GridLayoutGroup>(
        "GridLayoutGroup", [](GridLayoutGroup& g, const json& p, TemplateContext& ctx) {
            // Calls the layout group step directly because the linear step handles child control
            // and expand flags that a grid does not read. Spacing is therefore read here
            // separately.
            ApplyLayoutGroup(g, p, ctx);
            g.cellSize = ctx.Read(p, "cellSize", g.cellSize);
            g.spacing = ctx.Read(p, "spacing", g.spacing);
            // Has its own four names because kTextAnchors would give other indices: "LowerRight"
            // is 3 here but 8 there.
            g.startCorner = ReadEnum(ctx, p, "startCorner", g.startCorner,
                                     std::array<std::string_view, 4>{"UpperLeft", "UpperRight",
                                                                     "LowerLeft", "LowerRight"});
            g.startAxis = ReadEnum(ctx, p, "startAxis", g.startAxis,
                                   std::array<std::string_view, 2>{"Horizontal", "Vertical"});
            g.constraint = ReadEnum(
                ctx, p, "constraint", g.constraint,
                std::array<std::string_view, 3>{"Flexible", "FixedColumnCount", "FixedRowCount"});
            // Read for every constraint, "Flexible" included, so the count is kept even when the
            // mode does not name a fixed number of columns or rows.
            g.constraintCount = ctx.Read(p, "constraintCount", g.constraintCount);
        });
    registry.Register<ContentSizeFitter>(
        "ContentSizeFitter", [](ContentSizeFitter& f, const json& p, TemplateContext& ctx) {
            // Both axes use the same modes, so a single list keeps the two reads in step.
            constexpr std::array<std::string_view, 3> modes = {"Unconstrained", "MinSize",
                                                               "PreferredSize"};
            f.horizontalFit = ReadEnum(ctx, p, "horizontalFit", f.horizontalFit, modes);
            f.verticalFit = ReadEnum(ctx, p, "verticalFit", f.verticalFit, modes);
        });
    registry.Register<ScrollRect>(
        "ScrollRect", [](ScrollRect& s, const json& p, TemplateContext& ctx) {
            // The path is resolved at this moment, so the content node must already be findable
            // through the context when the scroll rect's properties are applied. A failed lookup
            // keeps the earlier content. The viewport works alike, and when it is never set the
            // scroll rect uses its own node.
            if (Node* content = ReadNode(ctx, p, "content")) s.SetContent(content);
            if (Node* viewport = ReadNode(ctx, p, "viewport")) s.SetViewport(viewport);
            s.horizontal = ctx.Read(p, "horizontal", s.horizontal);
            s.vertical = ctx.Read(p, "vertical", s.vertical);
            s.movementType =
                ReadEnum(ctx, p, "movementType", s.movementType,
                         std::array<std::string_view, 3>{"Unrestricted", "Elastic", "Clamped"});
            s.elasticity = ctx.Read(p, "elasticity", s.elasticity);
            s.inertia = ctx.Read(p, "inertia", s.inertia);
            s.decelerationRate = ctx.Read(p, "decelerationRate", s.decelerationRate);
            s.scrollSensitivity = ctx.Read(p, "scrollSensitivity", s.scrollSensitivity);
        });
}

}  // namespace engine
