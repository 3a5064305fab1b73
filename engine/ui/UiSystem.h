#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;

// The UI of one host: sizes root canvases and runs layout groups after LateUpdate, draws every
// canvas through its camera in the draw phase, and answers raycasts for input. Construct it
// after the host and destroy it before.
class UiSystem {
public:
    // One drawn graphic with what its ancestors add, bottom to top.
    struct DrawItem {
        Graphic* graphic;
        Canvas* canvas;  // the canvas whose sorting it draws with
        Camera* camera;  // null for an overlay
        float alpha;     // canvas groups' product
        bool blocksRaycasts;
        std::optional<RectInt> clip;  // target pixels, from rect masks
        float canvasPixelsPerUnit;
    };
    struct Hit {
        Graphic* graphic;
        Camera* camera;
    };

    UiSystem(Host& host, Renderer& renderer);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The UI system of a host; null when it has none.
    static UiSystem* Of(const Host& host);
    // The host's screen in pixels; 720 x 1600 for a host without a UI system.
    static Vector2 ScreenSizeOf(const Host& host);

    Host& GetHost() { return host_; }
    Renderer& GetRenderer() { return *renderer_; }
    void SetRenderer(Renderer& renderer) { renderer_ = &renderer; }

    Vector2 ScreenSize() const;
    // The part of the screen clear of notches and bars; the whole screen unless set.
    engine::Rect SafeArea() const;
    void SetSafeArea(std::optional<engine::Rect> area) { safeArea_ = area; }

    Color32 clearColor{0, 0, 0, 255};
    // Text without a font of its own uses this (DejaVu Sans unless set).
    std::shared_ptr<Font> DefaultFont();
    void SetDefaultFont(std::shared_ptr<Font> font) { defaultFont_ = std::move(font); }

    // Root canvases sized for the screen, then layout groups; runs after LateUpdate.
    void Layout();
    // One frame of the current tree into the renderer; runs in the draw phase.
    void Draw() { Render(*renderer_); }
    // One frame into any target of the screen's size (screenshots).
    void Render(Renderer& target);

    std::vector<DrawItem> CollectDrawItems();
    // Raycast targets under a screen point, topmost first: later cameras above earlier ones,
    // then sorting layer, sorting order and tree order.
    std::vector<Hit> RaycastAll(Vector2 screenPoint);

private:
    struct Walk;
    void Visit(Node& node, Walk& walk, float alpha, bool blocks, std::optional<RectInt> clip);
    std::optional<RectInt> MaskClip(Node& node, Camera* camera) const;

    Host& host_;
    Renderer* renderer_;
    Host::HookId layoutHook_ = 0;
    Host::HookId drawHook_ = 0;
    std::optional<engine::Rect> safeArea_;
    std::shared_ptr<Font> defaultFont_;
    bool defaultFontTried_ = false;
    VertexHelper scratch_;
    std::vector<Graphic::MeshRun> runs_;
    std::vector<Vertex> vertices_;
};

// Screen queries for the current host.
namespace Screen {
int Width();
int Height();
engine::Rect SafeArea();
}  // namespace Screen

}  // namespace engine
