#pragma once

#include <string>

#include "game/frame/events/ObjectRef.h"
#include "game/frame/scenes/SceneID.h"

namespace quillo {

// The small record start-up and the scene switch share, created on first use. Its fields are read
// and written directly. Main thread only.
class LaunchContext {
public:
    static LaunchContext& Instance();

    // Set when the app quits; dialogs and scenes then skip their clean-up work.
    bool isQuitting = false;
    // Opened first for a player who has level progress.
    SceneID initialScene = SceneID::SceneLobby;
    std::string packageName = "DefaultPackage";
    // The argument object of the scene being created; kept until the next scene is created.
    ObjectRef sceneData;
};

}  // namespace quillo
