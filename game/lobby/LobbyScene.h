#pragma once

#include <memory>

#include "game/frame/events/IEventListener.h"
#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneData.h"
#include "game/lobby/LobbySceneArgs.h"

namespace quillo {

// The lobby's scene component. For now it shows the lobby's tree and reports ready when it
// starts (and again on OnLevelMapReadyToGo); the lobby's parts and entry flow come with the
// lobby itself.
class LobbyScene final : public SceneBehaviour {
public:
    static SceneData Attribute() {
        return SceneAttribute<LobbyScene>(SceneID::SceneLobby, "Lobby", "Lobby_Lobby");
    }

    // The argument object the lobby was opened with, or null.
    const std::shared_ptr<LobbySceneArgs>& Args() const { return args_; }

    // The back key does nothing in the lobby.
    void OnBackEventEnter() override {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RegisterDialogs();

    std::shared_ptr<LobbySceneArgs> args_;
    std::shared_ptr<IEventListener> mapReadyListener_;
};

}  // namespace quillo
