#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/ui/Camera.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/events/ObjectRef.h"
#include "game/frame/scenes/SceneID.h"

namespace quillo {

class AsyncLauncherInitializer;

// The window root, on the root object of "MainScene": it binds the parents and cameras under
// which scenes, dialogs and overlays are created, runs the launch modules once the asset package
// is ready, opens the first scene and switches scenes. One instance, reachable while it lives.
// Main thread only.
class WindowManager final : public engine::Component {
public:
    static constexpr float kUnloadIntervalSeconds = 30;

    // The live window root, or null.
    static WindowManager* Instance() { return instance_.Get(); }

    // Bound from the root's collector when the window root is created.
    engine::Handle<engine::Node> sceneParent;     // "SceneParent": the current scene
    engine::Handle<engine::Node> popParent;       // "PopParent": every dialog
    engine::Handle<engine::Node> loadingParent;   // "Loading": loading overlay, matchmaking
    engine::Handle<engine::Node> toastParent;     // "Toast": the toast overlay
    engine::Handle<engine::Node> events;          // "Events"
    engine::Handle<engine::Camera> uiCamera;      // scenes
    engine::Handle<engine::Camera> dialogCamera;  // dialogs, toast, tutorial overlay
    engine::Handle<engine::Camera> topCamera;     // loading overlay

    // The asset package is ready: load the goods table, run the launch modules and, once all
    // have reported, open the first scene; unload unreferenced assets every 30 s from now on.
    void OnGameStart();

    // Shows the loading overlay, replaces the current scene and its dialogs with the scene, and
    // hides the overlay when the new scene is ready.
    void GoToScene(SceneID scene, ObjectRef data = {});
    // Destroys the current scene and every dialog, then frees their assets.
    void ClearPreviousScene();
    // The switch without the loading overlay: the old scene and dialogs go now, the new scene is
    // loaded in a later update and `ready` runs when it reports ready.
    void SwitchScene(std::function<void()> ready, SceneID scene, ObjectRef data = {});

    // Asks the package of the launch context to drop every asset nothing refers to any more.
    void UnloadUnusedAssets();
    void ClearUnusedCacheFilesAsync();

    // The launcher while the launch modules run; null before and after.
    AsyncLauncherInitializer* Launcher() const { return launcher_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BindRoot();
    void OpenFirstScene();
    void OnFirstSceneReady();
    void OnSceneOpened();
    // A scene that could not be opened: the lobby is tried in its place, and the switch's ready
    // action runs in the end, so neither start-up nor the loading overlay waits for ever.
    void OnSceneFailed(const std::function<void()>& ready, SceneID scene, const ObjectRef& data);
    static void DestroyChildren(engine::Node* parent);

    static inline engine::Handle<WindowManager> instance_;
    engine::Tween periodicUnload_;
    engine::Handle<AsyncLauncherInitializer> launcher_;
    std::shared_ptr<IEventListener> unloadListener_;
    bool firstSceneOpened_ = false;
};

}  // namespace quillo
