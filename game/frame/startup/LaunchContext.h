#pragma once

#include <string>

#include "game/frame/events/ObjectRef.h"
#include "game/frame/scenes/SceneID.h"

namespace quillo {

class StartupServices;

// The small record start-up and the scene switch share, created on first use. Its fields are read
// and written directly. Main thread only.
class LaunchContext {
public:
    static LaunchContext& Instance();

    // The run's services and hooks: the start-up's own while it runs, otherwise a spare set that
    // lives for the process (tests install their doubles there).
    StartupServices& Services();
    // The start-up hands in its object and takes it back (nullptr) before destroying it.
    void SetServices(StartupServices* services) { services_ = services; }

    // Set when the app quits; dialogs and scenes then skip their clean-up work.
    bool isQuitting = false;
    // Set when the asset package or the main scene cannot open: nothing can run, and the app
    // ends with an error status.
    bool startFailed = false;
    // Opened first for a player who has level progress.
    SceneID initialScene = SceneID::SceneLobby;
    std::string packageName = "DefaultPackage";
    // The argument object of the scene being created; kept until the next scene is created.
    ObjectRef sceneData;

private:
    StartupServices* services_ = nullptr;
};

}  // namespace quillo
