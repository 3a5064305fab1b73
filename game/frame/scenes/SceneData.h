#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "game/frame/events/TypeName.h"
#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneID.h"

namespace quillo {

// One row of the scene registry: which tree to load for a scene, what to name it and which scene
// component to add to it.
struct SceneData {
    SceneID sceneId = SceneID::None;
    // The name given to the created object.
    std::string sceneName;
    // Asset address of the stored object tree.
    std::string address;
    // Adds the scene component to the created object and returns it.
    std::function<SceneBehaviour*(engine::Node&)> componentType;
    // The component class's name, for log lines.
    std::string componentName;
    // Seconds before the load starts.
    float loadDelay = 0;
};

// The declaration a scene class carries: LobbyScene declares
//   SceneAttribute<LobbyScene>(SceneID::SceneLobby, "Lobby", "Lobby_Lobby")
template <class T>
SceneData SceneAttribute(SceneID id, std::string name, std::string address, float delay = 0) {
    static_assert(std::is_base_of_v<SceneBehaviour, T>, "a scene component is a SceneBehaviour");
    return SceneData{id,
                     std::move(name),
                     std::move(address),
                     [](engine::Node& node) -> SceneBehaviour* { return node.AddComponent<T>(); },
                     ReadableTypeName(typeid(T)),
                     delay};
}

}  // namespace quillo
