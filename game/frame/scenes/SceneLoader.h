#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/events/ObjectRef.h"
#include "game/frame/scenes/SceneData.h"
#include "game/frame/scenes/SceneID.h"

namespace quillo {

class AssetGroup;

// Keeps the registry of scenes and loads and creates them under the window root's scene parent.
// A singleton component on the keep-alive object. Main thread only.
//
// Each load carries a generation: a newer LoadScene, or the start of a switch or clear, makes
// every earlier load stale, whether its delayed start, its asset load or its instantiation is
// still pending, so only the newest scene is ever created (a stale instance that completes is
// destroyed at once).
class SceneLoader final : public engine::Component {
public:
    using Action = std::function<void()>;

    // The live loader, or null.
    static SceneLoader* Instance() { return instance_.Get(); }

    // The scene classes of the app, declared at start-up before the loader starts; a later
    // declaration of an id replaces an earlier one.
    static void DeclareScene(SceneData data);
    static void ClearDeclaredScenes();

    // Loads the scene's tree, creates it, hands it `data` through the launch context and gives
    // its component `ready`. An id without a registry row, a tree that cannot be loaded and an
    // instance that cannot be created are logged and run `failed` instead.
    void LoadScene(Action ready, SceneID scene, ObjectRef data, Action failed = {});
    // A switch or clear begins: no scene is current, and a load still under way is stale.
    void ExitLastScene();

    SceneID CurrentScene() const { return currentScene_; }
    const std::map<SceneID, SceneData>& Registry() const { return registry_; }
    // A load is scheduled or running.
    bool IsLoading() const { return loading_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Request {
        std::uint64_t generation;
        SceneData scene;
        Action ready;
        ObjectRef data;
        Action failed;
    };

    void BuildRegistry();
    void StartLoad(Request request);
    void OnInstanceCreated(const Request& request, engine::Node* instance, AssetGroup group);
    bool IsCurrent(const Request& request) const;
    void Fail(const Request& request, const std::string& why);

    static inline engine::Handle<SceneLoader> instance_;
    std::map<SceneID, SceneData> registry_;
    SceneID currentScene_ = SceneID::None;
    engine::Tween pendingLoad_;
    std::uint64_t generation_ = 0;
    bool loading_ = false;
};

}  // namespace quillo
