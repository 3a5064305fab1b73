#pragma once

#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneData.h"

namespace quillo {

// The tic-tac-toe lobby's scene component. For now it shows the scene's tree and reports ready
// when it starts; the board choice comes with the mini game.
class TttLobbyScene final : public SceneBehaviour {
public:
    static SceneData Attribute() {
        return SceneAttribute<TttLobbyScene>(SceneID::SceneTicTacToeLobby, "TTTLobby",
                                             "TicTacToe_TttLobby");
    }

    // The back key does nothing here.
    void OnBackEventEnter() override {}

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace quillo
