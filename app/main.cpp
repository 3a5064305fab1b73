// The quillo executable: parses the command line, starts the engine host and runs its frames.

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "app/GameStartup.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowRenderer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FolderLock.h"
#include "engine/ui/UiSystem.h"
#include "game/config/DataPath.h"
#include "game/data/AssetDataManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartScene.h"
#include "game/lobby/FirstEntrance.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbySortedAutoPopManager.h"
#include "game/rummy/GameRuntime.h"

namespace {

// Exit statuses besides 0 (a run that played) and 1 (the screenshot could not be saved); a quit
// signal N ends the run with 128 + N.
constexpr int kExitFolderInUse = 2;
constexpr int kExitStartFailed = 3;
constexpr int kExitSignalBase = 128;

volatile std::sig_atomic_t quitSignal = 0;

// The first quit signal is taken up by the next frame; a second one ends the process at once.
extern "C" void OnQuitSignal(int number) {
    if (quitSignal != 0) ::_exit(kExitSignalBase + number);
    quitSignal = number;
}

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

// One copy of the app per data folder: a second would lose the first's coins, saving over them.
// The lock file lies outside "Data/", which deleting the player's data removes.
std::optional<engine::FolderLock> LockDataFolder(const std::filesystem::path& folder, int& status) {
    auto lock = engine::FolderLock::Take(folder);
    if (lock) {
        // No other copy writes here now, so temporary files left are those of cut-off saves.
        for (const auto& sub : {folder, folder / "Data", folder / "Data" / "Level"})
            engine::RemoveStaleTemporaryFiles(sub);
        return std::move(*lock);
    }
    if (lock.error().code == engine::StorageErrc::InUse) {
        std::fprintf(stderr, "quillo: the data folder %s; this copy ends\n",
                     lock.error().message.c_str());
        status = kExitFolderInUse;
        return std::nullopt;
    }
    // A folder the app may not write to plays without saving anyway.
    engine::LogWarning("quillo: {}; running without the data folder's lock", lock.error().message);
    return std::nullopt;
}

constexpr double kHeadlessStep = 1.0 / 60;
constexpr int kDefaultHeadlessFrames = 600;
// A game's frames at most before a --games run gives up on it (a round takes a few thousand).
constexpr int kFramesPerGameLimit = 30000;

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir;
    bool autoplay = false;
    int games = 0;
    bool trace = false;
    std::filesystem::path screenshot;
    std::string buildType;
    std::filesystem::path remoteConfig;
    std::optional<std::filesystem::path> assetsDir;
};

// The start-up story, one line per event: launch modules started and reported, scene switches,
// scenes ready and dialogs opened, whatever the console's log level.
class StartupTrace {
public:
    StartupTrace() {
        id_ = engine::AddLogListener([](const std::string& message, engine::LogType type) {
            if (type != engine::LogType::Log) return;
            for (const char* prefix : {"Launch: ", "Scene: ", "Dialog: ", "Ledger: "}) {
                if (message.starts_with(prefix)) {
                    std::printf("%s\n", message.c_str());
                    std::fflush(stdout);
                    return;
                }
            }
        });
    }
    ~StartupTrace() { engine::RemoveLogListener(id_); }
    StartupTrace(const StartupTrace&) = delete;
    StartupTrace& operator=(const StartupTrace&) = delete;

private:
    engine::LogListenerId id_ = 0;
};

// Counts the games of a headless run, tells when the run is over and prints its summary.
// With --games N the run ends once the N-th game's table has given way to the next scene. Under
// auto-play a lobby left idle (its entry flow done, no dialog open or queued) for a while gets
// a tap on "Challenge", and the run ends early when the out-of-coins dialog opens.
class GameRun {
public:
    GameRun(int games, bool autoplay) : games_(games), autoplay_(autoplay) {
        quillo::GameRuntime::SetGameResultObserver([this](bool humanWon) {
            ++finished_;
            if (humanWon) ++wins_;
            if (finished_ == games_) lastTable_ = quillo::GameRuntime::Instance();
        });
    }
    ~GameRun() { quillo::GameRuntime::SetGameResultObserver(nullptr); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    static constexpr double kIdleLobbySeconds = 3;

    bool Over() const {
        if (games_ <= 0) return false;
        if (outOfCoins_) return true;
        const quillo::SceneLoader* loader = quillo::SceneLoader::Instance();
        if (!loader || loader->IsLoading() || !quillo::GameStartup::FirstSceneReady()) return false;
        if (loader->CurrentScene() == quillo::SceneID::None) return false;
        return finished_ >= games_ && !lastTable_;
    }

    // Once per frame of the run: plays the lobby's part of auto-play.
    void Tick(engine::EventSystem& events, double delta) {
        if (!autoplay_ || games_ <= 0) return;
        quillo::DialogManager* dialogs = quillo::DialogManager::Instance();
        if (dialogs && dialogs->DialogAlreadyOpened<quillo::DlgOutOfCoin>()) {
            outOfCoins_ = true;
            return;
        }
        quillo::LobbyScene* lobby = quillo::LobbyScene::Instance();
        const quillo::LobbySortedAutoPopManager* queue = lobby ? lobby->AutoPop() : nullptr;
        const bool idle = lobby && lobby->FlowState() == quillo::LobbyFlowState::CheckAndAutoPop &&
                          dialogs && dialogs->Empty() && queue && queue->Entries().empty();
        idleLobby_ = idle ? idleLobby_ + delta : 0;
        if (idleLobby_ < kIdleLobbySeconds) return;
        idleLobby_ = 0;
        quillo::LobbyEntrance* entrance = lobby->Entrance();
        quillo::FirstEntrance* first = entrance ? entrance->First() : nullptr;
        auto* challenge = first ? first->ChallengeButton() : nullptr;
        if (!challenge) {
            engine::LogError("quillo: the lobby has no \"Challenge\" to tap");
            return;
        }
        const std::string path = challenge->GetNode().Path();
        const auto slash = path.find('/');
        if (slash == std::string::npos || !events.Tap(path.substr(slash + 1)))
            engine::LogError("quillo: could not tap \"{}\"", path);
    }

    // A seeded run counts its frames from the first scene on: start-up keeps to real time
    // while its files load on worker threads, so its frames vary with the machine. Wall time is
    // left out of a seeded run's summary for the same reason.
    void PrintSummary(int frames, double seconds, bool seeded) const {
        const auto& start = quillo::GameStartup::Start();
        std::printf("quillo: games %d, wins %d, losses %d\n", finished_, wins_, finished_ - wins_);
        if (outOfCoins_) std::printf("quillo: out of coins\n");
        if (start.known) {
            const std::int64_t coins = quillo::AssetDataManager::Instance().GetCoins();
            const int passed = quillo::LevelProgressManager::Instance().GetTotalPassed();
            std::printf("quillo: coins %lld -> %lld (%+lld), levels passed %d -> %d\n",
                        static_cast<long long>(start.coins), static_cast<long long>(coins),
                        static_cast<long long>(coins - start.coins), start.levelsPassed, passed);
        } else {
            std::printf("quillo: coins not loaded, the run ended during start-up\n");
        }
        const auto events = static_cast<unsigned long long>(quillo::AnalyticsLogger::SentCount());
        if (seeded) {
            std::printf("quillo: %llu analytics events, %d frames after start-up\n", events,
                        frames);
            engine::LogInfo("quillo: the run took {:.1f} s", seconds);
        } else {
            std::printf("quillo: %llu analytics events, %d frames in %.1f s\n", events, frames,
                        seconds);
        }
        std::fflush(stdout);
    }

private:
    int games_;
    bool autoplay_;
    int finished_ = 0;
    int wins_ = 0;
    bool outOfCoins_ = false;
    double idleLobby_ = 0;
    engine::Handle<quillo::GameRuntime> lastTable_;
};

// The console shows the lines from `level` up; "quillo.log" in the data folder keeps every line
// of the run (it is started afresh each run).
void SetUpLogging(const std::filesystem::path& dataDir, const std::string& level) {
    auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
    console->set_level(level == "warning" ? spdlog::level::warn : spdlog::level::from_str(level));
    std::vector<spdlog::sink_ptr> sinks{console};
    std::error_code ec;
    const std::filesystem::path folder = dataDir.empty() ? quillo::DataPath::Root() : dataDir;
    std::filesystem::create_directories(folder, ec);
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(
            (folder / "quillo.log").string(), true);
        file->set_level(spdlog::level::trace);
        sinks.push_back(std::move(file));
    } catch (const spdlog::spdlog_ex& error) {
        console->log(spdlog::details::log_msg(
            "", spdlog::level::warn,
            fmt::format("quillo: no log file in {} ({})", folder.string(), error.what())));
    }
    auto logger = std::make_shared<spdlog::logger>("", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(std::move(logger));
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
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
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the save files (default: $XDG_DATA_HOME/quillo)");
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
    cli.add_flag("--trace", options.trace,
                 "Print the launch modules, scene switches and dialogs, one line each");
    std::string logLevel = "warning";
    cli.add_option("--log-level", logLevel,
                   "Lowest level of the log lines the console shows (the log file keeps all)")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}))
        ->capture_default_str();
    CLI11_PARSE(cli, argc, argv);
    SetUpLogging(options.dataDir, logLevel);
    if (framesOption->count() > 0) options.frames = frames;
    if (seedOption->count() > 0) options.seed = seed;
    std::optional<StartupTrace> trace;
    if (options.trace) trace.emplace();

    if (!options.dataDir.empty()) quillo::DataPath::SetRoot(options.dataDir);
    int lockStatus = 0;
    const std::optional<engine::FolderLock> folderLock =
        LockDataFolder(quillo::DataPath::Root(), lockStatus);
    if (lockStatus != 0) return lockStatus;
    InstallQuitSignals();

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
    if (options.seed) {
        hostOptions.randomSeed = *options.seed;
        hostOptions.fixedSeed = true;
    }
    engine::Host host(hostOptions);
    host.GetTime().SetTargetFrameRate(60);
    engine::Renderer& screen = window ? static_cast<engine::Renderer&>(*window) : headlessScreen;
    engine::UiSystem ui(host, screen);
    engine::EventSystem events(host, ui, window.get());

    quillo::StartupOptions startupOptions;
    startupOptions.dataDir = options.dataDir;
    startupOptions.remoteConfigFile = options.remoteConfig;
    if (!options.buildType.empty()) startupOptions.buildType = options.buildType;
    startupOptions.autoPlay = options.autoplay;
    if (options.seed) startupOptions.seed = *options.seed;
    quillo::GameStartup startup(host, startupOptions);
    host.Root().AddChild("StartScene")->AddComponent<quillo::StartScene>();
    // A quit signal, or a start that cannot go on, ends the run after the frame it is seen in.
    const auto endRunWhenAsked = [&host] {
        if (quitSignal != 0 || quillo::LaunchContext::Instance().startFailed) host.Quit();
    };
    host.AddPhaseHook(engine::FramePhase::Draw, endRunWhenAsked);
    host.AddPausedHook(endRunWhenAsked);

    if (window) {
        host.Run(options.frames.value_or(0));
    } else {
        GameRun run(options.games, options.autoplay);
        const int wanted = options.frames.value_or(
            options.games > 0 ? (options.games + 1) * kFramesPerGameLimit : kDefaultHeadlessFrames);
        int ran = 0;
        int startupFrames = -1;
        auto began = std::chrono::steady_clock::now();
        while (ran < wanted && !host.QuitRequested() && !run.Over()) {
            // Start-up reads its files and bundles on worker threads in real time; until the
            // first scene is up, frames keep to real time too, so a run's frames mean the same
            // on any machine. From then on they run as fast as they can.
            if (!quillo::GameStartup::FirstSceneReady()) {
                std::this_thread::sleep_until(began +
                                              std::chrono::duration<double>(ran * kHeadlessStep));
            }
            if (host.IsPaused()) {
                // A full-screen ad pauses the game; only its own paused hooks run until it closes.
                host.Run(1);
            } else if (host.Step(kHeadlessStep)) {
                ++ran;
                if (startupFrames < 0 && quillo::GameStartup::FirstSceneReady())
                    startupFrames = ran;
                run.Tick(events, kHeadlessStep);
            }
        }
        engine::LogInfo("quillo: ran {} frames headless", ran);
        if (options.games > 0 && !run.Over() && ran >= wanted)
            engine::LogError("quillo: stopped after {} frames before the games were over", ran);
        const int counted = !options.seed ? ran : startupFrames < 0 ? 0 : ran - startupFrames;
        if (!quillo::LaunchContext::Instance().startFailed) {
            run.PrintSummary(
                counted,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                options.seed.has_value());
        }
    }
    if (quillo::LaunchContext::Instance().startFailed) {
        std::fprintf(stderr,
                     "quillo: the game cannot start: its asset package or main scene cannot be "
                     "opened\n");
        host.Shutdown();
        return kExitStartFailed;
    }
    int status = quitSignal != 0 ? kExitSignalBase + quitSignal : 0;
    if (quitSignal != 0) engine::LogInfo("quillo: quit on signal {}", static_cast<int>(quitSignal));
    if (!options.screenshot.empty()) {
        if (auto saved = engine::SaveScreenshot(host, options.screenshot.string()); !saved) {
            engine::LogError("quillo: {}", saved.error().message);
            if (status == 0) status = 1;
        }
    }
    host.Shutdown();
    return status;
}
