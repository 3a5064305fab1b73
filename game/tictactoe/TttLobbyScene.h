#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneData.h"
#include "game/tictactoe/TttFrame.h"

namespace engine {
class Node;
}  // namespace engine

namespace quillo {

class LumoButton;

// The tic-tac-toe lobby: a carousel of the four boards ("Frames", 720 apart), the robot offered
// on 3 x 3 only, a two-player game on every board, and the way back to the card game's lobby.
// The back key does nothing here.
class TttLobbyScene final : public SceneBehaviour {
public:
    static constexpr float kFrameSpacing = 720;

    static SceneData Attribute() {
        return SceneAttribute<TttLobbyScene>(SceneID::SceneTicTacToeLobby, "TTTLobby",
                                             "TicTacToe_TttLobby");
    }

    void OnBackEventEnter() override {}

    void OnLeftClick();
    void OnRightClick();
    void OnVsComputerClick();
    void OnVsPlayerClick();
    void OnBackClick();

    // The current board choice; null before the first frame.
    TttFrame* CurrentFrame() const;
    engine::Node* Frames() const { return frames_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowArrows();
    void StartGame(bool vsRobot);

    std::vector<engine::Handle<TttFrame>> frameList_;
    int current_ = -1;
    engine::Handle<engine::Node> frames_;
    engine::Handle<engine::Node> left_;
    engine::Handle<engine::Node> right_;
    engine::Handle<engine::Node> vsComputer_;
    bool leaving_ = false;
};

}  // namespace quillo
