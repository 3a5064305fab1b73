// The quillo executable: parses the command line, starts the engine host and runs its frames.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60;
constexpr int kDefaultHeadlessFrames = 600;

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir;
    bool autoplay = false;
    int games = 0;
    // Kept for the layers that will read them.
    std::filesystem::path screenshot;
    std::string buildType;
    std::filesystem::path remoteConfig;
    std::optional<std::filesystem::path> assetsDir;
};

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "quillo";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "quillo";
    }
    return std::filesystem::current_path() / "quillo-data";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Quillo: 13-card rummy with lives against robots"};
    Options options;
    int frames = 0;
    std::uint32_t seed = 0;
    cli.add_flag("--headless", options.headless, "Run without a window, on a fixed 1/60 s step");
    auto* framesOption = cli.add_option("--frames", frames, "Frames to run before exiting")
                             ->check(CLI::NonNegativeNumber);
    auto* seedOption = cli.add_option("--seed", seed, "Seed for a reproducible run");
    cli.add_option("--data-dir", options.dataDir, "Folder of the save files");
    cli.add_flag("--autoplay", options.autoplay, "Let the robots play the human seat");
    cli.add_option("--games", options.games, "Games to auto-play before exiting")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot, "Save what the screen shows to this PNG");
    cli.add_option("--build-type", options.buildType,
                   "Build switch: None, Release, Debug, PreRelease")
        ->check(CLI::IsMember({"None", "Release", "Debug", "PreRelease"}));
    cli.add_option("--remote-config", options.remoteConfig,
                   "JSON file of remote configuration values");
    cli.add_option("--assets", options.assetsDir,
                   "Folder holding DefaultPackage (default: beside the executable)");
    CLI11_PARSE(cli, argc, argv);
    if (framesOption->count() > 0) options.frames = frames;
    if (seedOption->count() > 0) options.seed = seed;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();

    if (!options.headless && !HasDisplay()) {
        engine::LogInfo("quillo: no display found, running headless");
        options.headless = true;
    }
    std::unique_ptr<engine::WindowRenderer> window;
    if (!options.headless) {
        auto created = engine::WindowRenderer::Create("Quillo");
        if (created) {
            window = std::move(*created);
        } else {
            engine::LogWarning("quillo: no window ({}), running headless", created.error().message);
            options.headless = true;
        }
    }
    engine::NullRenderer headlessScreen(engine::WindowRenderer::kDefaultWidth,
                                        engine::WindowRenderer::kDefaultHeight);

    engine::StreamingAssets::InitializeForPackage(options.assetsDir, "DefaultPackage");

    engine::HostOptions hostOptions;
    hostOptions.headless = options.headless;
    if (options.seed) hostOptions.randomSeed = *options.seed;
    engine::Host host(hostOptions);
    host.GetTime().SetTargetFrameRate(60);
    engine::Renderer& screen = window ? static_cast<engine::Renderer&>(*window) : headlessScreen;
    engine::UiSystem ui(host, screen);
    engine::EventSystem events(host, ui, window.get());

    if (window) {
        host.Run(options.frames.value_or(0));
    } else {
        int wanted = options.frames.value_or(kDefaultHeadlessFrames);
        int ran = 0;
        while (ran < wanted && !host.QuitRequested()) {
            if (host.Step(kHeadlessStep)) ++ran;
        }
        engine::LogInfo("quillo: ran {} frames headless", ran);
    }
    int status = 0;
    if (!options.screenshot.empty()) {
        if (auto saved = engine::SaveScreenshot(host, options.screenshot.string()); !saved) {
            engine::LogError("quillo: {}", saved.error().message);
            status = 1;
        }
    }
    host.Shutdown();
    return status;
}
