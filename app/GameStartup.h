#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/frame/startup/AppStartup.h"

namespace engine {
class Host;
}  // namespace engine

namespace platform {
class Executor;
}  // namespace platform

namespace quillo {

class LaunchModuleList;
class StartupServices;
class WindowManager;

// How one run of the app is set up; the command line fills it in.
struct StartupOptions {
    // The data folder's own default when empty.
    std::filesystem::path dataDir;
    // The remote-configuration values; the data folder's "remote_config.json" when empty.
    std::filesystem::path remoteConfigFile;
    std::optional<std::string> buildType;
    bool autoPlay = false;
    std::optional<std::uint64_t> seed;
    // No request, lookup or ping leaves the machine: each fails at once (tests, CI runs).
    bool offlineNetwork = false;
};

// The assembly of start-up: it sees every layer, so it wires the device services into the game,
// registers the components the templates name, declares the scenes and hands the frame the
// upper layers' part of start-up (the service components, the 18 launch modules, the first
// scene). One per run, made after the host and before the start scene runs; it owns the
// desktop's device services and the layers' hooks for the run in one StartupServices, which
// LaunchContext hands to every reader.
// Where the player's run began, taken when the first scene is chosen (before a new player's
// first entry is paid); the headless summary compares the end with it.
struct RunStart {
    bool known = false;
    std::int64_t coins = 0;
    int levelsPassed = 0;
};

class GameStartup {
public:
    // Where the player's run began.
    static const RunStart& Start();

    GameStartup(engine::Host& host, StartupOptions options);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // The first scene is up and its loading bar has completed.
    static bool FirstSceneReady();

    // The frame's hooks as the app fills them in.
    static AppStartup Hooks();
    // The launch modules, in launch order.
    static void BuildLaunchModules(WindowManager& window, LaunchModuleList& modules);
    // The lobby; for a player who has passed no level, the first level's table, paid for now.
    static FirstScene ChooseFirstScene();
    // Once every store has loaded: the grants a kill cut off between two saves.
    static void ReplayPendingGrants();
    // Declares the scene classes of the app to the scene loader.
    static void DeclareScenes();

private:
    void InstallDeviceServices(engine::Host& host);

    StartupOptions options_;
    // Every answer of the device services comes through it, so it outlives them.
    std::unique_ptr<platform::Executor> mainThread_;
    // The run's device services and the layers' hooks, handed to LaunchContext for the run.
    std::unique_ptr<StartupServices> services_;
};

}  // namespace quillo
