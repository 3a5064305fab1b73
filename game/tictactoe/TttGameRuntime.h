#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/events/GameActionQueue.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/services/AdPlacements.h"
#include "game/tictactoe/model/Ttt3Ai.h"
#include "game/tictactoe/model/TttModel.h"

namespace engine {
class Image;
}  // namespace engine

namespace quillo {

class TttCell;
class TttCellsManager;
class TttPlayerStates;
class TttUndoManager;

// The controller of the tic-tac-toe board scene: owns the game (model, robot, undo stack, win
// line) and runs it as steps on the step queue: start, one turn step per turn, game over,
// replay. Only the running turn step opens the cells to touches, so a press can never place a
// mark outside its own turn. `Instance()` is for the result dialogs and tests. Main thread only.
class TttGameRuntime final : public engine::Component {
public:
    static constexpr float kRobotDelay = 0.5f;
    static constexpr float kLineGrowSeconds = 0.3f;
    static constexpr float kLineWait = 0.5f;
    static constexpr float kLineHeight = 60;

    static TttGameRuntime* Instance() { return instance_.Get(); }
    static float LineThickness(int boardSize);

    // Null until the scene had a playable setup.
    TttModel* Model() const { return model_.get(); }
    bool VsRobot() const { return playable_ && setup_.vsRobot; }
    bool UndoClicked() const { return undoClicked_; }
    GameActionQueue& actionQueue() { return queue_; }
    const std::vector<engine::Handle<TttCell>>& Cells() const { return cells_; }
    TttUndoManager* undoManager() const { return undoManager_.Get(); }
    TttPlayerStates* playerStates() const { return playerStates_.Get(); }
    TttCellsManager* cellsManager() const { return cellsManager_.Get(); }
    engine::Image* Line() const { return line_.Get(); }
    Ttt3Ai& Robot() { return robot_; }
    // A turn step is running and waits for its move.
    bool TurnRunning() const { return turnRunning_; }
    // The game-over step is running and no replay has been taken yet.
    bool GameOverRunning() const { return overRunning_; }
    // Games started in this scene, replays included.
    int GamesStarted() const { return gamesStarted_; }

    void AddCell(TttCell& cell);
    void OnCellClick(TttCell& cell);
    void Player0SetMark(int cellIndex);
    void Player2SetMark(int cellIndex);
    void OnPlayer0TurnComplete();
    void OnPlayer2TurnComplete();
    void SetCellsClickable(bool on);
    void OnUndoClick(std::vector<TttUndoData> records);
    void OnBackClick();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Enqueue(GameActionType type, void (TttGameRuntime::*step)());
    void OnCellsReady();
    void StartTttGame();
    void OnTttTurn();
    void StartRobotTurn();
    void AiTurn();
    void EndTurn();
    void OnTttGameOver();
    void DrawWinLine();
    void ShowGameOverAd();
    void OnGameOverAdClosed(InterstitialScene scene, const std::string& tag);
    void OnReplayRequested();
    void OnTttReplay();
    void Reset();
    void SetMark(int cellIndex, TttPlayer player);
    void OnUndoEarned(const std::vector<TttUndoData>& records);
    void OnUndoVideoDone();
    void ScheduleRobot();
    void LeaveToLobby();

    static inline engine::Handle<TttGameRuntime> instance_;

    std::unique_ptr<TttModel> model_;
    TttGameSetup setup_;
    bool playable_ = false;
    GameActionQueue queue_;
    Ttt3Ai robot_{nullptr};
    std::vector<engine::Handle<TttCell>> cells_;
    engine::Handle<TttUndoManager> undoManager_;
    engine::Handle<TttPlayerStates> playerStates_;
    engine::Handle<TttCellsManager> cellsManager_;
    engine::Handle<engine::Image> line_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
    engine::Tween robotStart_;
    engine::Tween lineTween_;
    engine::Tween lineWait_;
    AssetGroup assets_;
    bool undoClicked_ = false;
    // Counts undo requests, so that a reward answers only the request it was asked for.
    int undoRequest_ = 0;
    // The turn step is running and has not ended yet: only then do moves and undos count.
    bool turnRunning_ = false;
    // The robot owes its move in the running turn (its start may have been held by an undo).
    bool robotDue_ = false;
    // The game-over step is running and no replay has been asked for yet.
    bool overRunning_ = false;
    bool leaving_ = false;
    int gamesStarted_ = 0;
};

}  // namespace quillo
