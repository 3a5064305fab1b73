/*
 * Turns a scene id into a live node tree in stages: declared rows are copied into the registry at
 * Start, LoadScene schedules a delayed start, StartLoad fetches the template, and
 * OnInstanceCreated places the instance and attaches its component. The request moves from
 * callback to callback, carrying its generation and both actions. The asset and instantiation
 * callbacks reach the loader through a handle and compare generations first, so a superseded load
 * gives back its assets and runs neither action.
 */
#include "game/frame/scenes/SceneLoader.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/scenes/SceneAssetLoader.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/frame/startup/LaunchContext.h"

namespace quillo {
namespace {

// A function-local static is built on first use, so scenes can be declared before any loader
// exists.
std::vector<SceneData>& Declarations() {
    static std::vector<SceneData> declared;
    return declared;
}

}  // namespace

void SceneLoader::DeclareScene(SceneData data) {
    Declarations().push_back(std::move(data));
}

void SceneLoader::ClearDeclaredScenes() {
    Declarations().clear();
}

void SceneLoader::Awake() {
    instance_ = engine::Handle<SceneLoader>(this);
}

void SceneLoader::Start() {
    BuildRegistry();
}

void SceneLoader::OnDestroy() {
    pendingLoad_.Kill();
    // The test keeps a loader that goes late from clearing the handle of one that has taken its
    // place.
    if (instance_.Get() == this) instance_ = nullptr;
}

void SceneLoader::BuildRegistry() {
    registry_.clear();
    // Rows are copied, so a declaration made after Start stays unknown until the registry is built
    // again.
    for (const SceneData& data : Declarations()) registry_[data.sceneId] = data;
}

void SceneLoader::ExitLastScene() {
    currentScene_ = SceneID::None;
    // Killing the tween stops only a start that has not fired; the new generation catches a load
    // already past that point.
    ++generation_;
    pendingLoad_.Kill();
    loading_ = false;
}

void SceneLoader::LoadScene(Action ready, SceneID scene, ObjectRef data, Action failed) {
    // Set before the lookup, so CurrentScene names the requested scene while it loads and even
    // after it has failed.
    currentScene_ = scene;
    Request request{++generation_, {}, std::move(ready), std::move(data), std::move(failed)};
    pendingLoad_.Kill();
    auto row = registry_.find(scene);
    if (row == registry_.end()) {
        // This failure runs before LoadScene returns, unlike the later ones, which arrive from
        // callbacks.
        Fail(request, "the scene " + std::string(SceneIDName(scene)) + " is not registered");
        return;
    }
    request.scene = row->second;
    loading_ = true;
    engine::Handle<SceneLoader> self(this);
    float delay = request.scene.loadDelay;
    pendingLoad_ = engine::DelayedCall(
        delay,
        [self, request = std::move(request)]() mutable {
            if (SceneLoader* loader = self.Get()) loader->StartLoad(std::move(request));
        },
        true);
    pendingLoad_.SetLink(GetNode());
}

bool SceneLoader::IsCurrent(const Request& request) const {
    return request.generation == generation_;
}

void SceneLoader::StartLoad(Request request) {
    AssetGroup group;
    // The load must come before the callback copies the group: the copy then contains this handle
    // and can release it.
    auto tree = group.LoadAssetAsync<engine::Template>(request.scene.address);
    engine::Handle<SceneLoader> self(this);
    tree.Completed([self, request = std::move(request),
                    group](const engine::AssetHandle<engine::Template>& loaded) mutable {
        SceneLoader* loader = self.Get();
        if (!loader || !loader->IsCurrent(request)) {
            group.ReleaseAll();
            return;
        }
        // The parent is looked up only now, because the window root may have gone while the
        // template was loading.
        WindowManager* window = WindowManager::Instance();
        if (!loaded.Result()) {
            group.ReleaseAll();
            loader->Fail(request, "\"" + request.scene.address +
                                      "\" could not be loaded: " + loaded.Error());
            return;
        }
        if (!window || !window->sceneParent) {
            group.ReleaseAll();
            loader->Fail(request, "there is no scene parent");
            return;
        }
        loaded.InstantiateAsync(window->sceneParent.Get())
            .Completed([self, request = std::move(request),
                        group](const engine::InstantiateOperation& op) mutable {
                SceneLoader* loader = self.Get();
                if (!loader || !loader->IsCurrent(request)) {
                    // A newer load won: this scene must never show.
                    if (engine::Node* stale = op.Result()) stale->Destroy();
                    group.ReleaseAll();
                    return;
                }
                loader->OnInstanceCreated(request, op.Result(), std::move(group));
            });
    });
}

void SceneLoader::OnInstanceCreated(const Request& request, engine::Node* instance,
                                    AssetGroup group) {
    // Set before the component is made, so the scene can read its argument object from its first
    // moment.
    LaunchContext::Instance().sceneData = request.data;
    if (!instance) {
        group.ReleaseAll();
        Fail(request, "\"" + request.scene.address + "\" could not be created");
        return;
    }
    loading_ = false;
    instance->SetName(request.scene.sceneName);
    SceneBehaviour* scene = nullptr;
    if (request.scene.componentType) {
        // If the call does not complete, scene stays null and the branch for a missing component
        // below handles it.
        engine::InvokeGuarded("SceneLoader " + request.scene.componentName,
                              [&] { scene = request.scene.componentType(*instance); });
    }
    engine::RectTransform& rect = instance->Rect();
    // Brings the world angle to zero under a turned parent: with a local angle of 10 and a world
    // angle of 100, the new local angle is -90.
    rect.localEulerAngles = {0, 0, rect.localEulerAngles.z - rect.WorldRotationZ()};
    rect.SetPosition({0, 0, 0});
    rect.localScale = engine::Vector3::One();
    // From here the scene's own node holds the asset handles; the loader keeps none.
    instance->GetOrAddComponent<SceneAssetLoader>()->SetAssetsLoader(std::move(group));
    engine::LogInfo("Scene: created {} ({})", request.scene.sceneName,
                    SceneIDName(request.scene.sceneId));
    if (!scene) {
        engine::LogError("SceneLoader: {} has no scene component; it cannot report ready",
                         request.scene.sceneName);
        if (request.failed) request.failed();
        return;
    }
    // The action is handed over, not run: the scene decides when it is ready.
    scene->SetReadyAction(request.ready);
}

void SceneLoader::Fail(const Request& request, const std::string& why) {
    // Cleared before the action runs, so a load started from inside it keeps its own loading
    // state.
    loading_ = false;
    engine::LogError("SceneLoader: {}", why);
    if (request.failed) request.failed();
}

}  // namespace quillo
