#pragma once

#include <memory>

#include "game/frame/events/IEventListener.h"
#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneData.h"

namespace quillo {

// The tic-tac-toe board's scene component. It reports ready once the board's cells exist
// (OnCellInitialized) and never takes the back key. Until the board itself is built, the scene
// announces its cells as soon as it starts.
class TttGameScene final : public SceneBehaviour {
public:
    static SceneData Attribute() {
        return SceneAttribute<TttGameScene>(SceneID::SceneTicTacToeGame, "TicTacToe",
                                            "TicTacToe_TttGameBoard");
    }

    void OnBackEventEnter() override {}

protected:
    void Awake() override;
    // Replaces the base start: the board never registers for the back key.
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<IEventListener> cellsListener_;
};

}  // namespace quillo
