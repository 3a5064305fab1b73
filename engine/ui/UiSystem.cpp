/*
 * Keeps one host's canvases sized, turns its node tree into a sorted list of graphics, and feeds
 * that list to both drawing and hit testing. Two phase hooks drive it: the one after LateUpdate
 * sizes canvases and runs layout, the one in the Draw phase builds meshes and submits them.
 * Rendering and raycasting both start from CollectDrawItems, so what is hit first is what was
 * drawn last. Points are y up in world and screen space and y down in target pixels; clip rects
 * are in target pixels. A list of live systems, keyed by host address, lets the static and Screen
 * queries find the right one.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Holds bare pointers and owns nothing; the constructor adds an entry and the destructor takes it
// out, so an entry never outlives its system.
std::vector<std::pair<const Host*, UiSystem*>>& Registry() {
    static std::vector<std::pair<const Host*, UiSystem*>> registry;
    return registry;
}

// World (or overlay screen) point to target pixels, y down.
Affine2 WorldToPixels(const Camera* camera, Vector2 screen) {
    // Mirrors y about the screen height: on a 1600 pixel high screen, y 1000 becomes row 600. An
    // overlay needs only this, since its world units are already screen pixels.
    Affine2 flip{1, 0, 0, -1, 0, screen.y, 0};
    if (!camera) return flip;
    float ppu = camera->PixelsPerUnit();
    Vector3 eye = camera->Rect().Position();
    // Puts the camera's position at the centre of the screen; its rotation plays no part. With 100
    // pixels per unit, a 720 x 1600 screen and the eye at the origin, (1, 2) lands on screen point
    // (460, 1000), then on pixel row 600.
    Affine2 view{ppu, 0, 0, ppu, -eye.x * ppu + screen.x / 2, -eye.y * ppu + screen.y / 2, 0};
    return flip * view;
}

// Colour channels take the tint only and the group alpha goes into the alpha channel alone.
// Clamping comes before the narrowing cast, so a tint above 1 saturates at 255 instead of wrapping
// round.
Color32 Modulate(Color32 c, Color tint, float alpha) {
    auto mul = [](std::uint8_t v, float f) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v * f, 0.0f, 255.0f)));
    };
    return {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a * alpha)};
}

}  // namespace

// What stays the same for a whole canvas walk. Alpha, blocking and clip change from branch to
// branch, so Visit takes those by value instead.
struct UiSystem::Walk {
    Canvas* canvas;
    Camera* camera;
    float pixelsPerUnit;
    std::vector<DrawItem>* out;
};

UiSystem::UiSystem(Host& host, Renderer& renderer) : host_(host), renderer_(&renderer) {
    Registry().push_back({&host, this});
    // Both hooks capture this, so they must be removed before the object goes away; the ids are
    // kept for that.
    layoutHook_ = host.AddPhaseHook(FramePhase::LateUpdate, [this] { Layout(); });
    drawHook_ = host.AddPhaseHook(FramePhase::Draw, [this] {
        // Asked every frame through renderer_, so a renderer swapped in by SetRenderer is obeyed
        // from the next draw.
        if (renderer_->Draws()) Draw();
    });
}

UiSystem::~UiSystem() {
    host_.RemovePhaseHook(layoutHook_);
    host_.RemovePhaseHook(drawHook_);
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

UiSystem* UiSystem::Of(const Host& host) {
    for (auto& [h, ui] : Registry()) {
        if (h == &host) return ui;
    }
    return nullptr;
}

Vector2 UiSystem::ScreenSizeOf(const Host& host) {
    UiSystem* ui = Of(host);
    return ui ? ui->ScreenSize() : Vector2{720, 1600};
}

Vector2 UiSystem::ScreenSize() const {
    return {static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
}

engine::Rect UiSystem::SafeArea() const {
    Vector2 size = ScreenSize();
    // A set area is returned as it is, neither clamped to the screen nor adjusted when the screen
    // size changes.
    return safeArea_.value_or(engine::Rect{0, 0, size.x, size.y});
}

std::shared_ptr<Font> UiSystem::DefaultFont() {
    if (!defaultFont_ && !defaultFontTried_) {
        // Set before loading, so a missing font file is logged once and not reopened for every
        // text that asks. A font given later through SetDefaultFont is still returned.
        defaultFontTried_ = true;
        auto regular = Font::FromFile(kDefaultFontPath);
        if (!regular) {
            LogError("ui: default font: {}", regular.error().message);
            return nullptr;
        }
        defaultFont_ = *regular;
        // The bold face is optional: if it fails to load, the regular font is used without one.
        if (auto bold = Font::FromFile(kDefaultBoldPath)) defaultFont_->SetBoldFace(*bold);
    }
    return defaultFont_;
}

void UiSystem::Layout() {
    Vector2 screen = ScreenSize();
    for (Canvas* canvas : host_.Root().GetComponentsInChildren<Canvas>()) {
        // Canvases get their size before any layout group runs, because groups arrange children
        // inside rects that depend on it. Nested canvases are not driven.
        if (canvas->Enabled() && canvas->IsRootCanvas()) canvas->Drive(screen);
    }
    LayoutRebuilder::RebuildAll(host_.Root());
}

// Returns nullopt for "no mask here", which leaves the clip alone, and an empty rect for "nothing
// shows"; callers must keep the two apart. A rotated mask clips to the upright bounding box of its
// corners.
std::optional<RectInt> UiSystem::MaskClip(Node& node, Camera* camera) const {
    auto* mask = node.GetComponent<RectMask2D>();
    if (!mask || !mask->Enabled()) return std::nullopt;
    engine::Rect r = node.Rect().LocalRect();
    r.x += mask->padding.left;
    r.y += mask->padding.bottom;
    r.width -= mask->padding.left + mask->padding.right;
    r.height -= mask->padding.bottom + mask->padding.top;
    if (r.width <= 0 || r.height <= 0) return RectInt{};
    Affine2 m = WorldToPixels(camera, ScreenSize()) * node.Rect().LocalToWorld();
    // All four corners are tested because rotation and the y flip change which of them is the
    // extreme one.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 corner :
         {r.Min(), Vector2{r.x, r.y + r.height}, r.Max(), Vector2{r.x + r.width, r.y}}) {
        Vector3 p = m.Apply({corner.x, corner.y, 0});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // The pixels whose centres fall inside.
    int px0 = static_cast<int>(std::ceil(x0 - 0.5f)), px1 = static_cast<int>(std::ceil(x1 - 0.5f));
    // A pixel counts when its centre is at or past the low edge and before the high one. Edges
    // 10.5 and 20.5 give pixels 10 to 19, so two masks sharing an edge never share a pixel.
    int py0 = static_cast<int>(std::ceil(y0 - 0.5f)), py1 = static_cast<int>(std::ceil(y1 - 0.5f));
    return RectInt{px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

// Walks parents before children, so children draw on top. Alpha, blocking and clip are copies,
// which keeps one branch's changes from reaching its siblings.
void UiSystem::Visit(Node& node, Walk& walk, float alpha, bool blocks,
                     std::optional<RectInt> clip) {
    for (CanvasGroup* group : node.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        // Under an inherited alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its
        // parents. Blocking works alike: once off it stays off below, until a group that ignores
        // its parents sets it anew.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        blocks =
            group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    // Narrowed before the node's own graphics are listed, so a mask clips those as well as its
    // children.
    if (auto mask = MaskClip(node, walk.camera)) clip = clip ? clip->Intersect(*mask) : *mask;
    for (Graphic* graphic : node.GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled()) continue;
        walk.out->push_back(
            {graphic, walk.canvas, walk.camera, alpha, blocks, clip, walk.pixelsPerUnit});
    }
    for (Node* child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        // A nested canvas that is disabled or does not override sorting is walked like any other
        // node, and its graphics sort with the outer canvas.
        if (auto* canvas = child->GetComponent<Canvas>();
            canvas && canvas->Enabled() && canvas->overrideSorting) {
            continue;  // drawn in its own place in the sorting
        }
        Visit(*child, walk, alpha, blocks, clip);
    }
}

// Builds the list afresh on each call, back to front. Each canvas with its own place in the
// sorting becomes a root and is walked separately.
std::vector<UiSystem::DrawItem> UiSystem::CollectDrawItems() {
    struct SortRoot {
        Canvas* canvas;
        Camera* camera;
        int rank, layer, order, index;
    };
    std::vector<Camera*> cameras = Camera::AllCameras(host_);
    std::vector<SortRoot> roots;
    int index = 0;
    for (Canvas* canvas : host_.Root().GetComponentsInChildren<Canvas>()) {
        if (!canvas->Enabled() || (!canvas->IsRootCanvas() && !canvas->overrideSorting)) continue;
        Canvas* root = canvas->RootCanvas();
        Camera* camera = nullptr;
        // Overlays keep this rank and so sort after every camera's canvases.
        int rank = INT_MAX;
        if (!root->RendersAsOverlay()) {
            camera = root->EventCamera();
            auto it = std::find(cameras.begin(), cameras.end(), camera);
            if (it == cameras.end()) continue;  // its camera is off: nothing shows it
            rank = static_cast<int>(it - cameras.begin());
        }
        roots.push_back(
            {canvas, camera, rank, canvas->SortingLayerIndex(), canvas->SortingOrder(), index++});
    }
    // Camera rank outweighs everything else: layer 5 on the first camera still draws below layer 0
    // on the second. The index settles ties by tree order, which std::sort alone would not
    // preserve.
    std::sort(roots.begin(), roots.end(), [](const SortRoot& a, const SortRoot& b) {
        return std::tie(a.rank, a.layer, a.order, a.index) <
               std::tie(b.rank, b.layer, b.order, b.index);
    });
    std::vector<DrawItem> items;
    for (const SortRoot& root : roots) {
        // What the canvas's ancestors contribute: their groups' alpha and their masks.
        float alpha = 1;
        bool blocks = true;
        std::optional<RectInt> clip;
        std::vector<Node*> chain;
        // Starts at the parent because Visit applies the canvas node's own groups and mask;
        // starting at the node would count them twice.
        for (Node* n = root.canvas->GetNode().Parent(); n; n = n->Parent()) chain.push_back(n);
        // Runs from the tree's root downwards, since a group that ignores its parents must replace
        // what came from above. With 0.5 above such a group of 0.8 the result is 0.8; the other
        // direction would give 0.4.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            for (CanvasGroup* group : (*it)->GetComponents<CanvasGroup>()) {
                if (!group->Enabled()) continue;
                alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
                blocks = group->ignoreParentGroups ? group->blocksRaycasts
                                                   : blocks && group->blocksRaycasts;
            }
            if (auto mask = MaskClip(**it, root.camera)) {
                clip = clip ? clip->Intersect(*mask) : *mask;
            }
        }
        // In world space a canvas scaled by 0.01 under a camera of 100 pixels per unit has 1 pixel
        // per canvas unit. The absolute value keeps a mirrored canvas positive.
        float ppu = root.canvas->RootCanvas()->renderMode == RenderMode::WorldSpace
                        ? std::fabs(root.canvas->RootCanvas()->Rect().LossyScale().x) *
                              (root.camera ? root.camera->PixelsPerUnit() : 1)
                        : root.canvas->ScaleFactor();
        Walk walk{root.canvas, root.camera, ppu, &items};
        Visit(root.canvas->GetNode(), walk, alpha, blocks, clip);
    }
    return items;
}

void UiSystem::Render(Renderer& target) {
    target.BeginFrame(clearColor);
    // The projection uses this system's screen size, not the target's, so the target has to match
    // it.
    Vector2 screen = ScreenSize();
    for (const DrawItem& item : CollectDrawItems()) {
        // Invisible items are dropped before the costly mesh build.
        if (item.alpha <= 0 || (item.clip && item.clip->Empty())) continue;
        Graphic& g = *item.graphic;
        MeshContext ctx;
        ctx.canvasPixelsPerUnit = item.canvasPixelsPerUnit;
        ctx.localToPixels = WorldToPixels(item.camera, screen) * g.Rect().LocalToWorld();
        // The mesh buffers are members reused from graphic to graphic, so each must start empty or
        // the last graphic's triangles would be drawn again.
        scratch_.Clear();
        runs_.clear();
        InvokeGuarded(g.Describe() + ".BuildMesh", [&] { g.BuildMesh(scratch_, runs_, ctx); });
        if (scratch_.Indices().empty()) continue;
        vertices_.clear();
        Color tint = g.TransitionTint();
        for (const UIVertex& v : scratch_.Vertices()) {
            Vector3 p = ctx.localToPixels.Apply({v.position.x, v.position.y, 0});
            // Tint and group alpha are applied to this copy, leaving the colours the graphic built
            // untouched.
            vertices_.push_back({p.x, p.y, v.uv.x, v.uv.y, Modulate(v.color, tint, item.alpha)});
        }
        DrawState state;
        state.clip = item.clip;
        if (auto* effect = g.GetComponent<ImageEffect>();
            effect && effect->Enabled() && effect->effectMode == ImageEffect::EffectMode::Nega) {
            state.effect = ColorEffect::Negative;
            state.effectFactor = effect->effectFactor;
        }
        const auto& indices = scratch_.Indices();
        // Runs are ranges of one shared index list, each with its own texture; clip and effect
        // hold for all of them. A run reaching past the end is skipped: with 6 indices, one
        // starting at 3 with 6 more is not drawn.
        for (const Graphic::MeshRun& run : runs_) {
            if (run.firstIndex + run.indexCount > indices.size()) continue;
            state.texture = run.texture;
            target.Draw(
                state, vertices_,
                std::span<const std::uint32_t>(indices.data() + run.firstIndex, run.indexCount));
        }
    }
    target.EndFrame();
}

std::vector<UiSystem::Hit> UiSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Hit> hits;
    std::vector<DrawItem> items = CollectDrawItems();
    Vector2 screen = ScreenSize();
    int px = static_cast<int>(std::floor(screenPoint.x));
    // Clips are y down while the point is y up: on a 1600 pixel high screen, a point at y 0.5
    // falls in row 1599, the last.
    int py = static_cast<int>(std::floor(screen.y - screenPoint.y));
    // Goes backwards through the drawing order to put the topmost hit first. Alpha is not looked
    // at, so a fully faded graphic can still be hit.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->Contains(px, py)) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(g->Rect(), screenPoint,
                                                                it->camera)) {
            continue;
        }
        bool valid = true;
        // Enabled filters on the graphic's node and on every ancestor up to the root have a say,
        // across canvas borders too; the first refusal ends the search.
        for (Node* n = &g->GetNode(); n && valid; n = n->Parent()) {
            for (int i = 0; i < n->ComponentCount() && valid; ++i) {
                auto* filter = dynamic_cast<RaycastFilter*>(n->GetComponentAt(i));
                if (!filter || !n->GetComponentAt(i)->Enabled()) continue;
                valid = filter->IsRaycastLocationValid(screenPoint, it->camera);
            }
        }
        if (valid) hits.push_back({g, it->camera});
    }
    return hits;
}

namespace Screen {

namespace {
Vector2 Size() {
    Host* host = Host::Current();
    return host ? UiSystem::ScreenSizeOf(*host) : Vector2{720, 1600};
}
}  // namespace

int Width() {
    return static_cast<int>(Size().x);
}
int Height() {
    return static_cast<int>(Size().y);
}
engine::Rect SafeArea() {
    Host* host = Host::Current();
    UiSystem* ui = host ? UiSystem::Of(*host) : nullptr;
    Vector2 size = Size();
    // Without a current host or a UI system, this is the whole of the fallback screen.
    return ui ? ui->SafeArea() : engine::Rect{0, 0, size.x, size.y};
}

}  // namespace Screen

}  // namespace engine
