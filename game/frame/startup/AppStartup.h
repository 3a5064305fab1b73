#pragma once

#include <functional>

#include "game/frame/events/ObjectRef.h"
#include "game/frame/scenes/SceneID.h"

namespace engine {
class Node;
}  // namespace engine

namespace quillo {

class LaunchModuleList;
class WindowManager;

// The scene start-up opens once every launch module has reported.
struct FirstScene {
    SceneID scene = SceneID::None;
    ObjectRef data;
};

// What start-up needs of the layers above the frame (ads, stores, lobby, rummy table). The app
// fills it in, in the start-up's services, before the start scene runs; a hook left empty is
// skipped.
struct AppStartup {
    // Run by the entry component before the service components are added: the ads service's
    // event wiring.
    std::function<void()> startServices;
    // Adds the upper layers' service components to the keep-alive object, after the frame's.
    std::function<void(engine::Node& keepAlive)> addServiceComponents;
    // Adds the upper layers' screens to the window root when it is created: the low-storage
    // screen. The matchmaking screen is not among them: the lobby has its manager make it.
    std::function<void(WindowManager& window)> addScreens;
    // Loads the goods table synchronously, before the launch modules start.
    std::function<void()> loadGoodsTable;
    // Fills the launch modules, in launch order.
    std::function<void(WindowManager& window, LaunchModuleList& modules)> buildLaunchModules;
    // The first scene and its argument object; without it, LaunchContext's initial scene.
    std::function<FirstScene()> chooseFirstScene;
    // The first scene's bar has completed: start the services that run after the first scene.
    std::function<void()> afterFirstScene;
    // A scene could not open; its argument object is handed back (a table's entry is refunded).
    std::function<void(SceneID scene, const ObjectRef& data)> sceneFailed;
};

}  // namespace quillo
