#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneData.h"

namespace quillo {

class TttGameRuntime;

// The tic-tac-toe board's scene component: hosts the game runtime, registers the result dialogs
// and reports ready once the board's last cell exists (OnCellInitialized). It never takes the
// back key.
class TttGameScene final : public SceneBehaviour {
public:
    static SceneData Attribute() {
        return SceneAttribute<TttGameScene>(SceneID::SceneTicTacToeGame, "TicTacToe",
                                            "TicTacToe_TttGameBoard");
    }

    void OnBackEventEnter() override {}
    TttGameRuntime* Runtime() const { return runtime_.Get(); }

protected:
    void Awake() override;
    // Replaces the base start: the board never registers for the back key.
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<IEventListener> cellsListener_;
    engine::Handle<TttGameRuntime> runtime_;
};

}  // namespace quillo
