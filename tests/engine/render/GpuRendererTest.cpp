// The graphics-card renderer against the software one on the same draw lists. It needs a real
// display (an X server; Xvfb runs SDL's OpenGL renderer on the CPU) and is skipped without one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Node.h"
#include "engine/render/GpuRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The recorder, both renderers and the window share this size, so pixels can be compared index by
// index.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Keeps one frame's draws so that both renderers get exactly the same ones.
class Recorder final : public Renderer {
public:
    // Owns copies of the vertices and indices, because Draw receives only spans over buffers that
    // belong to its caller.
    struct Call {
        DrawState state;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    int Width() const override { return kWidth; }
    int Height() const override { return kHeight; }
    void BeginFrame(Color32 c) override {
        clear = c;
        // Starting a frame drops the previous one, so the list holds a single frame at a time.
        calls.clear();
    }
    void Draw(const DrawState& state, std::span<const Vertex> v,
              std::span<const std::uint32_t> i) override {
        calls.push_back({state, {v.begin(), v.end()}, {i.begin(), i.end()}});
    }
    void EndFrame() override {}
    // Leaves the recording unchanged, so it can be sent to several renderers or to the same one
    // repeatedly.
    void Replay(Renderer& target) const {
        target.BeginFrame(clear);
        for (const Call& c : calls) target.Draw(c.state, c.vertices, c.indices);
        target.EndFrame();
    }

    Color32 clear;
    std::vector<Call> calls;
};

// Builds four tiles of 64 x 64, each with an opaque border 6 pixels wide around a gradient. The
// left two are opaque. In the right two the alpha rises down the tile: inside the border it goes
// from 96 + 6 * 2 = 108 to 96 + 57 * 2 = 210, so blending is tested at many strengths.
std::shared_ptr<Texture> Atlas() {
    auto atlas = std::make_shared<Texture>(128, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            bool edge = x % 64 < 6 || x % 64 >= 58 || y % 64 < 6 || y % 64 >= 58;
            // The mask wraps the sum at 256, which gives the red channel sharp jumps as well as
            // smooth ramps.
            auto v = static_cast<std::uint8_t>((x * 5 + y * 3) & 0xFF);
            auto a = static_cast<std::uint8_t>(x < 64 ? 255 : 96 + (y & 63) * 2);
            atlas->SetPixel(x, y, edge ? Color32{240, 200, 60, 255} : Color32{v, 90, 200, a});
        }
    }
    return atlas;
}

// A screen of the kinds of draw the game makes: plain, sliced, filled and tinted images,
// translucent ones, the colour effect, text, a masked area, and bare coloured triangles.
struct Scene {
    Scene() {
        Node* eye = host.Root().AddChild("Camera");
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = Camera::PortraitSize(kWidth, kHeight);
        Node* canvasNode = host.Root().AddChild("Canvas");
        auto* canvas = canvasNode->AddComponent<Canvas>();
        canvas->SetWorldCamera(camera);
        canvasNode->AddComponent<CanvasScaler>();
        auto texture = Atlas();
        std::shared_ptr<Sprite> sprites[4];
        // Tile i sits at column i % 2 and row i / 2, so sprite 3 starts at {64, 64}. The sprite
        // border of 8 encloses the 6 painted pixels.
        for (int i = 0; i < 4; ++i) {
            sprites[i] = std::make_shared<Sprite>(texture, "S" + std::to_string(i),
                                                  RectInt{(i % 2) * 64, (i / 2) * 64, 64, 64},
                                                  SpriteBorder{8, 8, 8, 8});
        }
        Node* masked = canvasNode->AddChild("Masked");
        masked->Rect().sizeDelta = {400, 500};
        masked->AddComponent<RectMask2D>();
        // Different remainders mix the features without randomness, so each run draws the same
        // scene. Every third image is under the mask. Image 9, for example, is masked, sliced and
        // tinted at once.
        for (int i = 0; i < 24; ++i) {
            Node* n = (i % 3 == 0 ? masked : canvasNode)->AddChild("Image" + std::to_string(i));
            n->Rect().anchoredPosition = {static_cast<float>((i * 97) % 560 - 280),
                                          static_cast<float>((i * 151) % 1200 - 600)};
            float size = 90 + static_cast<float>((i * 37) % 120);
            n->Rect().sizeDelta = {size * 1.3f, size};
            auto* image = n->AddComponent<Image>();
            image->sprite = sprites[i % 4];
            if (i % 4 == 1) image->type = Image::Type::Sliced;
            if (i % 5 == 2) {
                // Set after the sliced type and therefore wins where both conditions hold, as for
                // image 17.
                image->type = Image::Type::Filled;
                image->fillAmount = 0.6f;
            }
            if (i % 6 == 3) image->color = Color{1, 0.5f, 0.25f, 0.7f};
            if (i % 7 == 4) {
                auto* effect = n->AddComponent<ImageEffect>();
                effect->effectMode = ImageEffect::EffectMode::Nega;
                effect->effectFactor = 0.8f;
            }
        }
        for (int i = 0; i < 6; ++i) {
            Node* n = canvasNode->AddChild("Label" + std::to_string(i));
            // The six labels stand 200 units apart, from -500 to 500.
            n->Rect().anchoredPosition = {0, static_cast<float>(i * 200 - 500)};
            n->Rect().sizeDelta = {600, 80};
            auto* text = n->AddComponent<Text>();
            text->text = "<b>Level " + std::to_string(i + 1) + "</b> x1000";
            text->fontSize = 40;
            text->alignment = TextAnchor::MiddleCenter;
        }
        // Layout has to come before Render, so that the recorded vertices use the final
        // rectangles.
        ui.Layout();
        ui.Render(recorder);
        // Bare triangles, one of them clipped.
        std::vector<Vertex> tri{{20, 600, 0, 0, {255, 0, 0, 255}},
                                {200, 620, 0, 0, {0, 255, 0, 128}},
                                {90, 500, 0, 0, {0, 0, 255, 200}}};
        std::vector<std::uint32_t> idx{0, 1, 2};
        // Added by hand after the UI has rendered, because BeginFrame on the recorder empties the
        // list. These draws have no texture, only vertex colours.
        recorder.calls.push_back({DrawState{}, tri, idx});
        DrawState clipped;
        // The shifted triangle has its tip at {290, 500}, and the clip ends at y 540, so only the
        // top 40 rows of it may appear.
        clipped.clip = RectInt{250, 480, 60, 60};
        for (Vertex& v : tri) v.x += 200;
        recorder.calls.push_back({clipped, tri, idx});
    }

    Host host;
    Recorder recorder;
    // Declared last because it is built from the host and the recorder, and so it is destroyed
    // before them.
    UiSystem ui{host, recorder};
};

// Opens a hidden window with an accelerated SDL renderer and releases both at the end. If any step
// fails, renderer stays null and why holds the reason, which the test prints when it skips.
struct Display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string why;

    Display() {
        const char* display = std::getenv("DISPLAY");
        // An empty variable counts as no display, just like a missing one.
        if (!display || !*display) {
            why = "no X display";
            return;
        }
        // The test environment picks SDL's dummy driver; this test wants the real one.
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        // The hint must be set before the renderer is created, since SDL reads it at that point.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("no video: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("gpu test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window)
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // Also covers a failed window: the renderer is then never created, and the SDL error is
        // that of the window.
        if (!renderer) why = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    ~Display() {
        // The renderer belongs to the window, so it goes first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST(GpuRenderer, AgreesWithTheSoftwareRendererOnTheSameDraws) {
    Display display;
    if (!display.renderer) GTEST_SKIP() << display.why;
    Scene scene;
    // Guards against an almost empty recording, on which the two renderers would agree without
    // proving anything.
    ASSERT_GT(scene.recorder.calls.size(), 20u);

    SoftwareRenderer software(kWidth, kHeight, 1);
    scene.recorder.Replay(software);

    // The window is hidden, so the frame goes to a texture that can be read back. RGBA32 means the
    // bytes R, G, B, A in memory on any machine, and the read below asks for the same format.
    SDL_Texture* target = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_SetRenderTarget(display.renderer, target);
    GpuRenderer gpu(display.renderer);
    gpu.SetViewport({0, 0, kWidth, kHeight});
    // Twice: the second frame draws from the textures the first one uploaded.
    scene.recorder.Replay(gpu);
    scene.recorder.Replay(gpu);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    // Has to happen while the texture is still the render target; a row is 4 bytes per pixel with
    // no padding.
    ASSERT_EQ(SDL_RenderReadPixels(display.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                   kWidth * 4),
              0)
        << SDL_GetError();
    SDL_SetRenderTarget(display.renderer, nullptr);
    SDL_DestroyTexture(target);
    // Shows that textures were kept between draws, so the second replay had something to reuse.
    EXPECT_GT(gpu.CachedTextures(), 0u);

    // Edges of shapes and glyphs may round the other way; the insides must match.
    std::span<const std::uint32_t> expected = software.Pixels();
    long off = 0;
    double total = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        int worst = 0;
        // Shifts 0, 8 and 16 visit the three colour channels; alpha is left out. A pixel counts as
        // off by its worst channel, while total adds up all three. Differences of 30, 5 and 0 make
        // the pixel off and add 35.
        for (int shift = 0; shift < 24; shift += 8) {
            int d = std::abs(static_cast<int>(pixels[i] >> shift & 0xFF) -
                             static_cast<int>(expected[i] >> shift & 0xFF));
            worst = std::max(worst, d);
            total += d;
        }
        if (worst > 24) ++off;
    }
    const double share = static_cast<double>(off) / static_cast<double>(pixels.size());
    RecordProperty("pixels_off", static_cast<int>(off));
    // Scaled by 100 to keep two decimals in an integer property: a mean of 1.37 is recorded as
    // 137.
    RecordProperty("mean_difference_x100",
                   static_cast<int>(total / static_cast<double>(pixels.size() * 3) * 100));
    // Both pictures, to look at side by side.
    const std::filesystem::path folder = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    software.SavePng((folder / "gpu_agreement_software.png").string());
    // Serves only as a PNG writer: the pixels read back are copied over its surface, which has the
    // same size and 4 bytes per pixel.
    SoftwareRenderer copy(kWidth, kHeight, 1);
    copy.BeginFrame({});
    std::memcpy(copy.Surface()->pixels, pixels.data(), pixels.size() * 4);
    copy.SavePng((folder / "gpu_agreement_gpu.png").string());
    // Edges rasterise a little differently on each OpenGL; a missing draw, a wrong blend or a
    // wrong clip moves far more than this.
    EXPECT_LT(share, 0.03) << off << " pixels differ by more than 24";
    // Catches a small error spread over the whole picture, which the count of badly wrong pixels
    // would miss.
    EXPECT_LT(total / static_cast<double>(pixels.size() * 3), 2.0) << "mean channel difference";
}

}  // namespace
}  // namespace engine
