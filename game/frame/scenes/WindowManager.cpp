/*
 * Drives the game from an opened asset package to the first scene, and then from scene to scene.
 * OnGameStart runs the launch modules, whose completion leads through OpenFirstScene to
 * SwitchScene, which GoToScene also uses. A switch has two halves: the old nodes are told to go at
 * once, and a posted callback later frees assets and asks SceneLoader for the new scene. Success
 * and failure both end in the caller's ready action, unless a newer load takes over or the window
 * goes. Callbacks that use the window hold a handle to it and do nothing once it is gone.
 */
#include "game/frame/scenes/WindowManager.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/startup/AppLauncher.h"
#include "game/frame/startup/AsyncLauncherInitializer.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/LauncherLoading.h"
#include "game/frame/startup/LoadingComponent.h"
#include "game/frame/startup/StartupServices.h"
#include "game/frame/ui/LumoAudioManager.h"

namespace quillo {
namespace {

// A loop count that outlasts any session: 10,000,000 rounds of 30 s are 300,000,000 s, more than
// nine years.
constexpr int kForever = 10'000'000;
constexpr std::string_view kSceneFailedToast = "This screen could not be opened.";
constexpr float kToastStartY = 0;
constexpr float kToastEndY = 160;

}  // namespace

void WindowManager::Awake() {
    instance_ = engine::Handle<WindowManager>(this);
    // Must come first: the camera sizes below and the addScreens hook use the handles it binds.
    BindRoot();
    float size = engine::Camera::PortraitSize(static_cast<float>(engine::Screen::Width()),
                                              static_cast<float>(engine::Screen::Height()));
    for (engine::Camera* camera : {uiCamera.Get(), dialogCamera.Get(), topCamera.Get()}) {
        if (camera) camera->orthographicSize = size;
    }
    auto* rc = GetComponent<engine::ReferenceCollector>();
    if (engine::Node* audio = rc ? rc->GetTreeNode("AudioManager") : nullptr) {
        audio->GetOrAddComponent<LumoAudioManager>();
    }
    if (engine::Node* screen = rc ? rc->GetTreeNode("LauncherLoading") : nullptr) {
        screen->GetOrAddComponent<LauncherLoading>();
    }
    // Runs last, so the hook gets a window whose parents and cameras are already bound.
    if (const auto& addScreens = LaunchContext::Instance().Services().startup.addScreens)
        addScreens(*this);
}

// A missing key is logged and leaves its handle null while the others are still bound, so code
// that uses these handles has to test them. Without a collector all of them stay null.
void WindowManager::BindRoot() {
    auto* rc = GetComponent<engine::ReferenceCollector>();
    if (!rc) {
        engine::LogError("WindowManager: the root has no ReferenceCollector");
        return;
    }
    auto node = [rc](const char* key) {
        engine::Node* found = rc->GetTreeNode(key);
        if (!found) engine::LogError("WindowManager: the root has no key \"{}\"", key);
        return engine::Handle<engine::Node>(found);
    };
    auto camera = [rc](const char* key) {
        auto* found = rc->Get<engine::Camera>(key);
        if (!found) engine::LogError("WindowManager: the root's \"{}\" has no camera", key);
        return engine::Handle<engine::Camera>(found);
    };
    sceneParent = node("SceneParent");
    popParent = node("PopParent");
    loadingParent = node("Loading");
    toastParent = node("Toast");
    events = node("Events");
    uiCamera = camera("UICamera");
    dialogCamera = camera("DialogCamera");
    topCamera = camera("TopCamera");
}

void WindowManager::Start() {
    unloadListener_ = LumoEventBus::Instance().AddListener<EventID::OnUnloadUnusedAssets>(
        this, &WindowManager::UnloadUnusedAssets);
}

void WindowManager::OnDestroy() {
    periodicUnload_.Kill();
    // The listener was registered with this object as its target, so it has to leave the bus
    // before the object goes. It is null if Start never ran.
    if (unloadListener_) unloadListener_->Unregister();
    if (instance_.Get() == this) instance_ = nullptr;
}

// The goods table is loaded in full before the launcher is added, so the launch modules can rely
// on it. The periodic unload starts right away and does not wait for the modules.
void WindowManager::OnGameStart() {
    const AppStartup& startup = LaunchContext::Instance().Services().startup;
    if (startup.loadGoodsTable) {
        engine::InvokeGuarded("WindowManager goods table", startup.loadGoodsTable);
    }
    engine::Handle<WindowManager> self(this);
    auto* launcher =
        GetNode().AddComponent<AsyncLauncherInitializer>([self](LaunchModuleList& modules) {
            const auto& build = LaunchContext::Instance().Services().startup.buildLaunchModules;
            // With no hook the module list stays as it was passed in.
            if (self && build) build(*self, modules);
        });
    launcher_ = engine::Handle<AsyncLauncherInitializer>(launcher);
    launcher
        ->LauncherSceneReady([self] {
            if (self) self->OpenFirstScene();
        })
        .Forget();
    periodicUnload_ = engine::DelayedCall(
        kUnloadIntervalSeconds,
        [self] {
            if (self) self->UnloadUnusedAssets();
        },
        true);
    periodicUnload_.SetLoops(kForever).SetLink(GetNode());
}

void WindowManager::OpenFirstScene() {
    // The fallback choice: it stands when there is no hook, and also when the hook does not return
    // a value, since the assignment below then never happens.
    FirstScene first{LaunchContext::Instance().initialScene, {}};
    if (const auto& choose = LaunchContext::Instance().Services().startup.chooseFirstScene) {
        engine::InvokeGuarded("WindowManager first scene", [&] { first = choose(); });
    }
    engine::Handle<WindowManager> self(this);
    SwitchScene(
        [self] {
            if (self) self->OnFirstSceneReady();
        },
        first.scene, std::move(first.data));
}

void WindowManager::OnFirstSceneReady() {
    // A scene may report ready more than once; start-up completes only the first time.
    if (firstSceneOpened_) return;
    firstSceneOpened_ = true;
    // Captures nothing of the window, so it can still complete start-up if the window goes during
    // the bar's animation. The services start before the splash is marked as loaded and the event
    // is sent.
    auto finish = [] {
        if (const auto& after = LaunchContext::Instance().Services().startup.afterFirstScene) {
            engine::InvokeGuarded("services after the first scene", after);
        }
        if (LauncherLoading* screen = LauncherLoading::Instance()) screen->SetSplashLoaded(true);
        LumoEventBus::DispatchDeferred<EventID::OnLauncherLoaded>();
    };
    if (LauncherLoading* screen = LauncherLoading::Instance()) {
        screen->DoProgressCompleteAnimation(finish);
    } else {
        // With no loading screen there is no animation to wait for, so start-up completes at once.
        finish();
    }
}

void WindowManager::GoToScene(SceneID scene, ObjectRef data) {
    LumoEventBus::DispatchDeferred<EventID::OnShowLoading>(LoadingEventArgs{"WindowManager", 0});
    // The old scene goes at the end of this frame, the event comes in the next: the overlay
    // covers the frame between, which would otherwise be drawn empty.
    if (LoadingComponent* overlay = LoadingComponent::Instance()) overlay->ShowNow();
    engine::Handle<WindowManager> self(this);
    SwitchScene(
        [self] {
            // Also reached when the scene failed and no further fallback is left, so the overlay
            // is hidden then too.
            if (self) self->OnSceneOpened();
        },
        scene, std::move(data));
}

void WindowManager::OnSceneOpened() {
    LumoEventBus::DispatchDeferred<EventID::OnHideLoading>(LoadingEventArgs{"WindowManager", 0});
    UnloadUnusedAssets();
}

void WindowManager::DestroyChildren(engine::Node* parent) {
    // The parent is null when the root lacks its key or the node has already gone.
    if (!parent) return;
    for (engine::Node* child : parent->Children()) child->Destroy();
}

void WindowManager::SwitchScene(std::function<void()> ready, SceneID scene, ObjectRef data) {
    engine::LogInfo("Scene: switch to {}", SceneIDName(scene));
    // Must precede the destruction: a load still under way becomes stale and cannot put its scene
    // under the parent being emptied.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->ExitLastScene();
    DestroyChildren(sceneParent.Get());
    DestroyChildren(popParent.Get());
    engine::Handle<WindowManager> self(this);
    // Only the loader gets this wrapper. The failure path passes on the plain action, because a
    // switch to the lobby wraps it again; otherwise the failed scene would be logged as ready too.
    auto announced = [ready, scene] {
        engine::LogInfo("Scene: {} ready", SceneIDName(scene));
        if (ready) ready();
    };
    MainThreadDispatcher::Post([self, ready, announced, scene, data = std::move(data)]() mutable {
        WindowManager* window = self.Get();
        if (!window) return;
        // Waits for the posted call because the old nodes still hold their assets in the frame
        // that destroys them.
        window->UnloadUnusedAssets();
        SceneLoader* loader = SceneLoader::Instance();
        if (!loader) {
            engine::LogError("WindowManager: there is no scene loader to open {}",
                             SceneIDName(scene));
            window->OnSceneFailed(ready, scene, data);
            return;
        }
        // The argument object goes to both the load and the failure handler, so that sceneFailed
        // can hand it back.
        loader->LoadScene(announced, scene, data, [self, ready, scene, data] {
            if (self) self->OnSceneFailed(ready, scene, data);
        });
    });
}

void WindowManager::OnSceneFailed(const std::function<void()>& ready, SceneID scene,
                                  const ObjectRef& data) {
    engine::LogError("Scene: {} could not be opened", SceneIDName(scene));
    // Told before the lobby is tried, while the failed scene and its argument object are still at
    // hand.
    if (const auto& failed = LaunchContext::Instance().Services().startup.sceneFailed) {
        engine::InvokeGuarded("WindowManager scene failed", [&] { failed(scene, data); });
    }
    LumoEventBus::DispatchDeferred<EventID::OnShowToast>(std::string(kSceneFailedToast),
                                                         kToastStartY, kToastEndY);
    SceneLoader* loader = SceneLoader::Instance();
    bool lobbyKnown = loader && loader->Registry().contains(SceneID::SceneLobby);
    // Limits the fallback to one step. If SceneGame fails, the lobby is opened with the same ready
    // action; if the lobby then fails too, the test is false and the action runs with no scene
    // open, instead of the lobby being retried for ever.
    if (scene != SceneID::SceneLobby && lobbyKnown) {
        SwitchScene(ready, SceneID::SceneLobby);
        return;
    }
    if (ready) ready();
}

// The first half of a switch with no scene to follow; the unload is posted so that it comes after
// the old nodes have gone.
void WindowManager::ClearPreviousScene() {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->ExitLastScene();
    DestroyChildren(sceneParent.Get());
    DestroyChildren(popParent.Get());
    engine::Handle<WindowManager> self(this);
    MainThreadDispatcher::Post([self] {
        if (self) self->UnloadUnusedAssets();
    });
}

void WindowManager::UnloadUnusedAssets() {
    // The package is looked up by name on each call, and nothing happens while it does not exist.
    if (auto* package = engine::AssetSystem::GetPackage(LaunchContext::Instance().packageName)) {
        package->UnloadUnusedAssets();
    }
}

void WindowManager::ClearUnusedCacheFilesAsync() {
    if (auto* package = engine::AssetSystem::GetPackage(LaunchContext::Instance().packageName)) {
        package->ClearUnusedCacheFiles();
    }
}

}  // namespace quillo
