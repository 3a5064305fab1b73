/*
 * Runs one tic-tac-toe board scene, from checking its setup to leaving for the lobby. Play moves
 * through a queue pumped once a frame, where a turn or a game over stays the head step until a
 * move, an undo or a replay request finishes it. A tap and the robot's delayed move both end in
 * EndTurn, which queues the next turn or the game over. An undo replaces the running turn once its
 * video is rewarded. The flags turnRunning_, robotDue_, undoClicked_ and overRunning_ decide which
 * late callbacks still count.
 */
#include "game/tictactoe/TttGameRuntime.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "engine/core/WeakCallback.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/config/RandomUtil.h"
#include "game/data/GamePrefs.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"
#include "game/tictactoe/DlgTttGameResult.h"
#include "game/tictactoe/TttCell.h"
#include "game/tictactoe/TttCellsManager.h"
#include "game/tictactoe/TttPlayerStates.h"
#include "game/tictactoe/TttResultArgs.h"
#include "game/tictactoe/TttUndoManager.h"

namespace quillo {

// Gives the win line's y scale: 0.4 on a board of 9, for instance, while 3 and unlisted sizes keep
// the full 1.0.
float TttGameRuntime::LineThickness(int boardSize) {
    switch (boardSize) {
        case 6:
            return 0.6f;
        case 9:
            return 0.4f;
        case 11:
            return 0.33f;
        default:
            return 1.0f;
    }
}

void TttGameRuntime::Awake() {
    instance_ = engine::Handle<TttGameRuntime>(this);
    robot_ = Ttt3Ai([](int lo, int hi) { return RandomUtil::Range(lo, hi); });
    const auto setup = LaunchContext::Instance().sceneData.As<TttGameSetup>();
    if (!setup) {
        engine::LogError("TttGameRuntime: the board was opened without a game setup");
    } else if (!IsPlayableSetup(*setup)) {
        engine::LogError("TttGameRuntime: no board of {} with {} in a row", setup->boardSize,
                         setup->winSize);
    } else {
        setup_ = *setup;
        playable_ = true;
        if (setup_.vsRobot && setup_.boardSize != 3) {
            // The robot's search only ends on 3 x 3.
            engine::LogError("TttGameRuntime: no robot on {0} x {0}; two players play",
                             setup_.boardSize);
            // Lowered before the model is built from setup_, so the model, VsRobot and later
            // Resets agree on two human players.
            setup_.vsRobot = false;
        }
        model_ = std::make_unique<TttModel>(setup_);
    }

    engine::Node& node = GetNode();
    undoManager_ = node.GetOrAddComponent<TttUndoManager>();
    undoManager_->Bind(*this);
    playerStates_ = node.GetOrAddComponent<TttPlayerStates>();
    playerStates_->Bind(*this);
    cellsManager_ = node.GetOrAddComponent<TttCellsManager>();
    cellsManager_->Bind(*this);
    if (engine::Node* back = FindRequired(node, "Back", "TttGameRuntime")) {
        LumoButton* button = back->GetOrAddComponent<LumoButton>();
        button->onClick.AddListener(*this, engine::BindWeak(this, &TttGameRuntime::OnBackClick));
    }
    if (engine::Node* line = FindRequired(node, "Line", "TttGameRuntime")) {
        line_ = line->GetOrAddComponent<engine::Image>();
        // DrawWinLine sets only size, place and rotation, so this thickness scale lasts for every
        // game of the scene.
        line->Rect().localScale = {1, LineThickness(setup_.boardSize), 1};
        line->Rect().sizeDelta = {0, 0};
        line->SetActive(false);
    }
}

void TttGameRuntime::Start() {
    // A refused setup left model_ null, so the listeners that could start a game are not added.
    if (!playable_) {
        // Left from the next frame on, once the scene that opened has settled.
        engine::StartTask([self = engine::Handle<TttGameRuntime>(this),
                           token = DestroyToken()]() -> engine::Task<> {
            co_await engine::NextFrame(token);
            if (TttGameRuntime* runtime = self.Get()) runtime->LeaveToLobby();
        }).Forget();
        return;
    }
    LumoEventBus& bus = LumoEventBus::Instance();
    listeners_.push_back(
        bus.AddListener<EventID::OnTTTGameReplay>(this, &TttGameRuntime::OnReplayRequested));
    listeners_.push_back(
        bus.AddListener<EventID::OnCellInitialized>(this, &TttGameRuntime::OnCellsReady));
    AnalyticsLogger::LogEvent("TTTRuntimeStart");
    AnalyticsLogger::LogEvent(fmt::format("TTTRuntimeStart_{}", setup_.boardSize));
}

void TttGameRuntime::Update() {
    queue_.Pump();
}

// Unhooks the listeners, timers and undo video before the object goes. instance_ is cleared only
// while it still names this runtime, since another board's Awake may have replaced it.
void TttGameRuntime::OnDestroy() {
    assets_.ReleaseAll();
    for (const auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
    robotStart_.Kill();
    lineTween_.Kill();
    lineWait_.Kill();
    if (RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance())
        rewarded->RemoveCallbacks(RewardedScene::TTTUndo);
    if (instance_.Get() == this) instance_ = nullptr;
}

// The order of calls matters: a cell's place in cells_ is its index on the model's board, which
// clicks, marks and undo records share. On 3 x 3 the fifth cell added is index 4, row 4 / 3 = 1
// and column 4 % 3 = 1, the centre.
void TttGameRuntime::AddCell(TttCell& cell) {
    cells_.emplace_back(&cell);
}

// Wraps a member step as a queue action that does nothing once the runtime is gone. A handler's
// return does not finish its step: that takes a separate FinishHead, which a turn calls only when
// its move is made or undone.
void TttGameRuntime::Enqueue(GameActionType type, void (TttGameRuntime::*step)()) {
    GameAction action;
    action.actionType = type;
    action.handler = [self = engine::Handle<TttGameRuntime>(this), step](std::any&) {
        if (TttGameRuntime* runtime = self.Get()) (runtime->*step)();
    };
    queue_.Enqueue(std::move(action));
}

// --- Game ---

void TttGameRuntime::OnCellsReady() {
    // The event is the whole scene's: only a board whose cells all exist starts.
    if (!model_ || gamesStarted_ > 0 || static_cast<int>(cells_.size()) != model_->CellCount())
        return;
    // Only the scene's first game starts here; replays queue the same step from OnTttReplay.
    Enqueue(GameActionType::TTTGameStart, &TttGameRuntime::StartTttGame);
}

void TttGameRuntime::StartTttGame() {
    ++gamesStarted_;
    GamePrefs::Instance().AddTotalPlayCount();
    TttModel& model = *model_;
    model.NewBoard();
    // One draw settles both the opener and the marks: a 1 gives Player2 the first turn and X,
    // anything else gives them to Player0, so X opens every game.
    if (RandomUtil::Range(0, 1) == 1) {
        model.currentPlayer = TttPlayer::Player2;
        model.player0Mark = "X";
        model.player2Mark = "O";
    } else {
        model.currentPlayer = TttPlayer::Player0;
        model.player0Mark = "O";
        model.player2Mark = "X";
    }
    if (TttPlayerStates* states = playerStates_.Get()) states->UpdateTipImages();
    AnalyticsLogger::LogEvent(
        fmt::format("TTTGameStart_Vs{}_{}", model.vsRobot ? "Robot" : "Player", model.boardSize));
    AnalyticsLogger::LogEvent(fmt::format("TTTGameStart_{}", model.boardSize));
    if (TttPlayerStates* states = playerStates_.Get()) states->UpdatePlayerState();
    // The successor is queued before the head is finished, an order kept at each hand-over between
    // steps.
    Enqueue(GameActionType::TTTGameTurn, &TttGameRuntime::OnTttTurn);
    queue_.FinishHead();
}

// Opens a turn and returns with the step still at the head. Player0 is always a human and Player2
// only without the robot, so the robot's turn keeps the cells shut and starts its delay instead.
void TttGameRuntime::OnTttTurn() {
    TttModel& model = *model_;
    turnRunning_ = true;
    if (TttPlayerStates* states = playerStates_.Get()) states->UpdatePlayerState();
    if (model.currentPlayer == TttPlayer::Player0 || !model.vsRobot) {
        SetCellsClickable(true);
        return;
    }
    SetCellsClickable(false);
    if (!model.isOver && model.emptyCount > 0) {
        robotDue_ = true;
        ScheduleRobot();
    }
}

// Killing the old delay first leaves at most one robot start pending, whether the turn or the end
// of an undo video asked for it.
void TttGameRuntime::ScheduleRobot() {
    robotStart_.Kill();
    robotStart_ = engine::DelayedCall(
        kRobotDelay, engine::BindWeak(this, &TttGameRuntime::StartRobotTurn), true);
    robotStart_.SetLink(GetNode());
}

void TttGameRuntime::StartRobotTurn() {
    AiTurn();
}

void TttGameRuntime::AiTurn() {
    TttModel& model = *model_;
    if (!turnRunning_ || !robotDue_ || model.isOver) return;
    // If an undo is pending the choice is dropped, but robotDue_ stays true, so the rescheduled
    // call chooses afresh.
    const int move = robot_.ChooseMove(model);
    // An undo on the way: the move waits for the video's end (OnUndoVideoDone).
    if (undoClicked_) return;
    if (!model.CanPlace(move)) {
        engine::LogError("TttGameRuntime: the robot found no cell");
        return;
    }
    robotDue_ = false;
    Player2SetMark(move);
    // The robot is always Player2. The result must be in the model before the turn completes,
    // because EndTurn reads isOver to pick the next step.
    if (model.PlaceMark(move)) {
        model.winner = TttPlayer::Player2;
        model.isOver = true;
    }
    OnPlayer2TurnComplete();
}

// Closing reaches every live cell, opening only those empty on the model's board. A dead handle is
// skipped without shifting the indexes of the others.
void TttGameRuntime::SetCellsClickable(bool on) {
    if (!model_) return;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        TttCell* cell = cells_[i].Get();
        if (!cell) continue;
        const bool empty = i < model_->board.size() && model_->board[i] == 0;
        cell->SetClickable(on && empty);
    }
}

void TttGameRuntime::OnCellClick(TttCell& cell) {
    if (!model_) return;
    TttModel& model = *model_;
    if (model.isOver || model.emptyCount <= 0) return;
    // Only a human's running turn takes a mark, and only on an empty cell of this board.
    const bool humansTurn = model.currentPlayer == TttPlayer::Player0 || !model.vsRobot;
    if (!turnRunning_ || !humansTurn || undoClicked_) return;
    const auto found = std::find_if(cells_.begin(), cells_.end(),
                                    [&](const auto& handle) { return handle.Get() == &cell; });
    const int i = static_cast<int>(found - cells_.begin());
    // The end test stands first, so an unknown cell never has its past-the-end index passed to
    // CanPlace.
    if (found == cells_.end() || !model.CanPlace(i)) return;
    SetCellsClickable(false);
    // The winner is taken from currentPlayer now, because EndTurn swaps the player even after a
    // winning move.
    if (model.PlaceMark(i)) {
        model.isOver = true;
        model.winner = model.currentPlayer;
    }
    if (model.currentPlayer == TttPlayer::Player0) {
        Player0SetMark(i);
        OnPlayer0TurnComplete();
    } else {
        Player2SetMark(i);
        OnPlayer2TurnComplete();
    }
}

// Changes the cell's look and the undo stack only; the callers write the model through PlaceMark.
// A bad index, a dead cell or a missing model changes nothing.
void TttGameRuntime::SetMark(int cellIndex, TttPlayer player) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(cells_.size())) return;
    TttCell* cell = cells_[cellIndex].Get();
    if (!cell || !model_) return;
    cell->SetClickable(false);
    const std::string& mark =
        player == TttPlayer::Player0 ? model_->player0Mark : model_->player2Mark;
    cell->SetPlayerMarkSprite(assets_.LoadAssetSync<engine::Sprite>("TicTacToe_" + mark).Result());
    if (TttUndoManager* undo = undoManager_.Get()) undo->PushUndoData({cellIndex, player});
}

void TttGameRuntime::Player0SetMark(int cellIndex) {
    SetMark(cellIndex, TttPlayer::Player0);
}

void TttGameRuntime::Player2SetMark(int cellIndex) {
    SetMark(cellIndex, TttPlayer::Player2);
}

void TttGameRuntime::OnPlayer0TurnComplete() {
    EndTurn();
}

void TttGameRuntime::OnPlayer2TurnComplete() {
    EndTurn();
}

// Common end of human and robot turns. With turnRunning_ down, taps and undo requests are refused
// until the next turn step runs.
void TttGameRuntime::EndTurn() {
    TttModel& model = *model_;
    turnRunning_ = false;
    robotDue_ = false;
    robotStart_.Kill();
    const int empty = model.emptyCount;
    model.currentPlayer = TttOther(model.currentPlayer);
    // The first test catches a full board without a winner. Emptying the undo stack keeps moves of
    // a finished game from being taken back.
    if (empty <= 0 || model.isOver) {
        if (TttUndoManager* undo = undoManager_.Get()) undo->Reset();
        Enqueue(GameActionType::TTTGameOver, &TttGameRuntime::OnTttGameOver);
    } else {
        Enqueue(GameActionType::TTTGameTurn, &TttGameRuntime::OnTttTurn);
    }
    queue_.FinishHead();
}

// --- Game over and replay ---

void TttGameRuntime::OnTttGameOver() {
    TttModel& model = *model_;
    // A draw arrives with isOver still false, so it is set here for both endings. The step then
    // stays at the head until OnReplayRequested finishes it.
    model.isOver = true;
    overRunning_ = true;
    SetCellsClickable(false);
    if (model.winner == TttPlayer::None)
        ShowGameOverAd();
    else
        DrawWinLine();
}

// Stretches the line across the winning cells, waits kLineWait and goes on to the ad. Without a
// line image or winning cells it goes there at once, so the result dialog still follows.
void TttGameRuntime::DrawWinLine() {
    engine::Image* line = line_.Get();
    TttModel& model = *model_;
    if (!line || model.winCells.empty()) {
        ShowGameOverAd();
        return;
    }
    const int n = model.boardSize;
    const float s = TttCellsManager::CellSizeFor(n);
    std::vector<int> cells = model.winCells;
    // Sorting puts the topmost cell first, or the leftmost within a row. Cells 6, 4, 2 on 3 x 3
    // become 2, 4, 6: first is row 0, column 2 and last is row 2, column 0, so the last branch
    // below applies.
    std::sort(cells.begin(), cells.end());
    const int first = cells.front();
    const int last = cells.back();
    const int r0 = first / n, c0 = first % n, r1 = last / n, c1 = last % n;
    const engine::Vector2 a = TttCellsManager::CellCentre(n, r0, c0);
    const engine::Vector2 b = TttCellsManager::CellCentre(n, r1, c1);
    float length = std::hypot(b.x - a.x, b.y - a.y);
    engine::Vector2 at = a;
    float rotation = 0;
    if (r0 == r1) {
        // The start moves half a cell back and the length gains a whole cell, so the line also
        // passes the last centre by half a cell. With s = 100 and end centres 200 apart it is 300
        // long.
        at = {a.x - s / 2, a.y};
        length += s;
    } else if (c0 == c1) {
        at = {a.x, a.y + s / 2};
        rotation = -90;
        length += s;
    } else if (c0 < c1) {
        at = {a.x - s / 2, a.y + s / 2};
        rotation = -45;
        // On a diagonal the extra length is a cell's diagonal, s times the square root of two,
        // half of it at either end.
        length += s * 1.4142135f;
    } else {
        // This diagonal rises to the right, so it starts at the lower left cell, which is b and
        // not a.
        at = {b.x - s / 2, b.y - s / 2};
        rotation = 45;
        length += s * 1.4142135f;
    }
    engine::Node& node = line->GetNode();
    node.SetActive(true);
    node.Rect().SetLocalPosition({at.x, at.y, 0});
    node.Rect().localEulerAngles = {0, 0, rotation};
    lineTween_.Kill();
    lineTween_ = engine::DoSizeDelta(node, {length, kLineHeight}, kLineGrowSeconds);
    lineTween_.SetLink(GetNode());
    lineTween_.OnComplete(engine::BindWeak(this, [](TttGameRuntime& runtime) {
        // The pause has its own tween, so Reset and OnDestroy can still stop it after the growth
        // has ended.
        runtime.lineWait_ = engine::DelayedCall(
            kLineWait, engine::BindWeak(&runtime, &TttGameRuntime::ShowGameOverAd), true);
        runtime.lineWait_.SetLink(runtime.GetNode());
    }));
}

void TttGameRuntime::ShowGameOverAd() {
    InterstitialAdBehaviour::ShowThen(InterstitialScene::TTTGameOver, "TTTGameOver",
                                      engine::BindWeak(this, [](TttGameRuntime& runtime) {
                                          runtime.OnGameOverAdClosed(InterstitialScene::TTTGameOver,
                                                                     "TTTGameOver");
                                      }));
}

void TttGameRuntime::OnGameOverAdClosed(InterstitialScene scene, const std::string& tag) {
    // Once a replay is taken overRunning_ is false, so a late ad report opens no dialog for the
    // old game.
    if (scene != InterstitialScene::TTTGameOver || tag != "TTTGameOver" || !overRunning_) return;
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) return;
    if (model_->winner == TttPlayer::None) {
        dialogs->OpenDialog<DlgTttGameResultDraw>(nullptr, DialogPriority::Low);
    } else {
        auto args = std::make_shared<TttResultArgs>();
        args->winner = model_->winner;
        dialogs->OpenDialog<DlgTttGameResultWin>(args, DialogPriority::Low);
    }
}

void TttGameRuntime::OnReplayRequested() {
    // One replay per game over, whatever number of taps or dialogs asked for it.
    if (!overRunning_ || queue_.HeadType() != GameActionType::TTTGameOver) return;
    // Lowered before the replay step runs, so a second request already fails the test above.
    overRunning_ = false;
    Enqueue(GameActionType::TTTGameReplay, &TttGameRuntime::OnTttReplay);
    queue_.FinishHead();
}

void TttGameRuntime::OnTttReplay() {
    Reset();
    Enqueue(GameActionType::TTTGameStart, &TttGameRuntime::StartTttGame);
    queue_.FinishHead();
}

// Returns the scene to an unplayed board while keeping setup_ and the cells. The model is a new
// object, so a pointer taken from Model() before a replay is dead afterwards.
void TttGameRuntime::Reset() {
    model_ = std::make_unique<TttModel>(setup_);
    robot_.Reset();
    robotDue_ = false;
    turnRunning_ = false;
    robotStart_.Kill();
    if (TttUndoManager* undo = undoManager_.Get()) undo->Reset();
    lineTween_.Kill();
    lineWait_.Kill();
    if (engine::Image* line = line_.Get()) {
        line->GetNode().Rect().sizeDelta = {0, 0};
        line->GetNode().SetActive(false);
    }
    for (const auto& handle : cells_)
        if (TttCell* cell = handle.Get()) cell->Reset();
}

// --- Back and undo ---

void TttGameRuntime::OnBackClick() {
    if (leaving_) return;
    leaving_ = true;
    // leaving_ is shared with LeaveToLobby, so only one of them changes the scene. The callback
    // captures nothing and does not depend on this runtime still existing.
    InterstitialAdBehaviour::ShowThen(InterstitialScene::TTTGameBack, "TTTGameBack", [] {
        if (WindowManager* window = WindowManager::Instance())
            window->GoToScene(SceneID::SceneTicTacToeLobby);
    });
}

void TttGameRuntime::LeaveToLobby() {
    if (leaving_) return;
    leaving_ = true;
    if (WindowManager* window = WindowManager::Instance())
        window->GoToScene(SceneID::SceneTicTacToeLobby);
}

// Asks for the video and takes no mark back yet. The robot's delay is stopped, but robotDue_ stays
// set so that OnUndoVideoDone can resume it. Without a reward service the request ends with
// nothing undone.
void TttGameRuntime::OnUndoClick(std::vector<TttUndoData> records) {
    if (!turnRunning_ || undoClicked_ || records.empty() || !model_ || model_->isOver) return;
    robotStart_.Kill();
    undoClicked_ = true;
    RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
    if (!rewarded) {
        OnUndoVideoDone();
        return;
    }
    // If the counter was 4, this request is 5; its reward raises the counter to 6, so a second
    // report of 5 is refused. Closing the video leaves the counter alone, which lets a slightly
    // later reward through.
    const int request = ++undoRequest_;
    rewarded->ShowRewardAd(RewardedScene::TTTUndo,
                           engine::BindWeak(this,
                                            [records, request](TttGameRuntime& runtime) {
                                                // The reward may come just after the closed report;
                                                // a reward reported twice, or for an older request,
                                                // is refused.
                                                if (runtime.undoRequest_ != request) return;
                                                ++runtime.undoRequest_;
                                                runtime.OnUndoEarned(records);
                                            }),
                           engine::BindWeak(this, &TttGameRuntime::OnUndoVideoDone),
                           engine::BindWeak(this, &TttGameRuntime::OnUndoVideoDone));
}

void TttGameRuntime::OnUndoEarned(const std::vector<TttUndoData>& records) {
    TttUndoManager* undo = undoManager_.Get();
    // A reward reported again, or after the turn it was asked in, takes nothing back.
    if (!turnRunning_ || !model_ || model_->isOver || !undo || !undo->PopRecords(records)) return;
    for (const TttUndoData& record : records) {
        if (record.cellIndex >= 0 && record.cellIndex < static_cast<int>(cells_.size()))
            if (TttCell* cell = cells_[record.cellIndex].Get()) cell->Reset();
        model_->ClearCell(record.cellIndex);
    }
    // The list's last record names who moves next: after a mark of Player2 and then one of Player0
    // are taken back, Player0 has the turn.
    model_->currentPlayer = records.back().player;
    // The next turn step alone opens the cells again.
    SetCellsClickable(false);
    // The running turn is replaced, not resumed. If the closed report came first and rescheduled
    // the robot, the Kill below stops that move.
    turnRunning_ = false;
    robotDue_ = false;
    robotStart_.Kill();
    Enqueue(GameActionType::TTTGameTurn, &TttGameRuntime::OnTttTurn);
    queue_.FinishHead();
}

// After an earned undo turnRunning_ is false until the new turn step runs, so no old robot move is
// revived. The IsActive test keeps a repeated report from restarting a delay under way.
void TttGameRuntime::OnUndoVideoDone() {
    undoClicked_ = false;
    // The robot's move was held while the video was up: it follows now.
    if (turnRunning_ && robotDue_ && !robotStart_.IsActive()) ScheduleRobot();
}

}  // namespace quillo
