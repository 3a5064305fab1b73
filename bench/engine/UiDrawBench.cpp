// A busy 720 x 1600 screen, as full as a table's: 300 images (plain, sliced and filled, from
// one atlas) and 100 text labels, drawn by the software renderer, and through the graphics card
// (SDL's accelerated renderer, which needs a display: under Xvfb its OpenGL runs on the CPU).
// Counters: frames per second, and the main thread's own CPU time per frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stdlib.h>
#include <time.h>

#include <memory>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Node.h"
#include "engine/render/GpuRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Builds one fixed scene and times its redraws on two back ends. Screen makes the node tree, lays
// it out and renders once into its own software frame. The software benchmark then repeats
// ui.Render into that frame, while the GPU benchmark hands the same kind of scene to a GpuRenderer
// drawing into a target texture. Positions, sizes and texts derive from loop indexes, so runs draw
// the same content.
std::shared_ptr<Texture> MakeAtlas() {
    auto atlas = std::make_shared<Texture>(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Each 64-pixel cell gets an 8-pixel frame: x = 70 gives 70 % 64 = 6, an edge, while x
            // = 72 gives 8 and lies inside. The width matches the SpriteBorder used in Screen;
            // change both together.
            bool edge = x % 64 < 8 || x % 64 >= 56 || y % 64 < 8 || y % 64 >= 56;
            auto v = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF);
            atlas->SetPixel(x, y, edge ? Color32{240, 200, 60, 255} : Color32{v, 90, 200, 230});
        }
    }
    return atlas;
}

struct Screen {
    explicit Screen(int threads) : frame(720, 1600, threads) {
        Node* eye = host.Root().AddChild("Camera");
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = Camera::PortraitSize(720, 1600);
        Node* canvasNode = host.Root().AddChild("Canvas");
        auto* canvas = canvasNode->AddComponent<Canvas>();
        canvas->SetWorldCamera(camera);
        canvasNode->AddComponent<CanvasScaler>();
        auto atlas = MakeAtlas();
        std::shared_ptr<Sprite> sprites[4];
        for (int i = 0; i < 4; ++i) {
            // With i below 4 the row term stays 0, so the sprites are the four cells along y = 0;
            // i = 3 starts at x = 192.
            sprites[i] = std::make_shared<Sprite>(atlas, "S" + std::to_string(i),
                                                  RectInt{(i % 4) * 64, (i / 4) * 64, 64, 64},
                                                  SpriteBorder{8, 8, 8, 8});
        }
        for (int i = 0; i < 300; ++i) {
            Node* n = canvasNode->AddChild("Image" + std::to_string(i));
            // The multipliers scatter the images without a random source: x stays within -310 to
            // 309 and y within -750 to 749. For i = 7, 679 % 620 - 310 gives x = -251.
            n->Rect().anchoredPosition = {static_cast<float>((i * 97) % 620 - 310),
                                          static_cast<float>((i * 53) % 1500 - 750)};
            float size = 64 + static_cast<float>((i * 37) % 96);
            n->Rect().sizeDelta = {size * 1.4f, size};
            auto* image = n->AddComponent<Image>();
            image->sprite = sprites[i % 4];
            // The second test overrides the first: i = 22 passes both and ends up Filled. That
            // leaves 90 sliced, 30 filled and 180 images of the default type.
            if (i % 3 == 1) image->type = Image::Type::Sliced;
            if (i % 10 == 2) {
                image->type = Image::Type::Filled;
                image->fillAmount = 0.6f;
            }
        }
        for (int i = 0; i < 100; ++i) {
            Node* n = canvasNode->AddChild("Label" + std::to_string(i));
            n->Rect().anchoredPosition = {static_cast<float>((i * 131) % 500 - 250),
                                          static_cast<float>((i * 71) % 1500 - 750)};
            n->Rect().sizeDelta = {300, 60};
            auto* text = n->AddComponent<Text>();
            // One label in four carries markup, so rich text is part of the load: i = 4 gives
            // "<b>x4000</b> coins", i = 5 gives "Level 6".
            text->text = i % 4 == 0 ? "<b>x" + std::to_string(1000 * i) + "</b> coins"
                                    : "Level " + std::to_string(i + 1);
            text->fontSize = 30 + static_cast<float>(i % 3) * 4;
            text->alignment = TextAnchor::MiddleCenter;
        }
        ui.Layout();
        ui.Render(frame);  // rasterises the glyphs once
    }

    // The order of these members matters: ui is built from host and frame, so both must be
    // declared before it, and it is destroyed before them.
    Host host;
    SoftwareRenderer frame;
    UiSystem ui{host, frame};
};

// Argument: rasteriser threads (0: one per core, at most 8).
void BM_UiDraw720x1600(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        screen.ui.Render(screen.frame);
        benchmark::DoNotOptimize(screen.frame.Pixels().data());
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time is used because the rasteriser's threads work beside the main thread, whose CPU time
// alone would leave their share out. The rate counter is divided by the same clock.
BENCHMARK(BM_UiDraw720x1600)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU time of the calling thread only; it does not advance while that thread is blocked, so
// waiting for the card is not counted.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_UiDraw720x1600Gpu(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    // The tests run left to right, so SDL is not initialised without a display. Returning here
    // needs no SDL_QuitSubSystem, as the video subsystem did not start.
    if (!display || !*display || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display for the graphics card");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("ui_draw", 0, 0, 360, 800, SDL_WINDOW_HIDDEN);
    // A failure at any step passes null down the chain, so testing target alone covers window,
    // renderer and texture.
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    SDL_Texture* target = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                       SDL_TEXTUREACCESS_TARGET, 720, 1600)
                                   : nullptr;
    if (!target) {
        state.SkipWithError("no accelerated renderer");
    } else {
        Screen screen(1);
        // Scoped to this block so that gpu is gone before the renderer it draws with is destroyed
        // below.
        GpuRenderer gpu(renderer);
        gpu.SetViewport({0, 0, 720, 1600});
        SDL_SetRenderTarget(renderer, target);
        std::uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        double cpu = 0;
        for (auto _ : state) {
            // Only Render is bracketed; the read-back below counts towards the frame time but not
            // towards cpu.
            const double began = ThreadCpuSeconds();
            screen.ui.Render(gpu);
            cpu += ThreadCpuSeconds() - began;
            // Waits for the card, so a frame's time is the whole of it.
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        }
        state.counters["frames_per_second"] = benchmark::Counter(
            static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["main_thread_cpu_ms"] =
            cpu / static_cast<double>(std::max<std::int64_t>(1, state.iterations())) * 1000;
        SDL_DestroyTexture(target);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_UiDraw720x1600Gpu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
