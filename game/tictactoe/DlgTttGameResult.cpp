/*
 * Runs the dialogs that end a tic-tac-toe game. The shared base handles the home and replay
 * buttons and reads the opponent and board size from the current TttGameRuntime, while the draw
 * and win dialogs log their own event on Start. The win dialog also loads the badge of the winner
 * named in its argument and holds that asset until it is destroyed.
 */
#include "game/tictactoe/DlgTttGameResult.h"

#include <fmt/format.h>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/tictactoe/TttGameRuntime.h"
#include "game/tictactoe/TttResultArgs.h"

namespace quillo {

void DlgTttGameResult::Awake() {
    DialogStyle1::Awake();
    BindButton(std::string_view("ImageHome"), &DlgTttGameResult::OnHomeClick);
    BindButton(std::string_view("ImageReplay"), &DlgTttGameResult::OnReplayClick);
}

// Asks the runtime at the time of the call. With no runtime the answer is "Player".
std::string_view DlgTttGameResult::OpponentName() {
    const TttGameRuntime* runtime = TttGameRuntime::Instance();
    return runtime && runtime->VsRobot() ? "Robot" : "Player";
}

// Gives 0 when there is no runtime or no model, so an event name may then end in 0.
int DlgTttGameResult::BoardSize() {
    const TttGameRuntime* runtime = TttGameRuntime::Instance();
    return runtime && runtime->Model() ? runtime->Model()->boardSize : 0;
}

void DlgTttGameResult::OnHomeClick() {
    // Both buttons share answered_, so a second press, or a press on the other button, while the
    // dialog closes does nothing.
    if (answered_ || IsClosing()) return;
    answered_ = true;
    if (WindowManager* window = WindowManager::Instance())
        window->GoToScene(SceneID::SceneTicTacToeLobby);
    Close(nullptr);
}

void DlgTttGameResult::OnReplayClick() {
    if (answered_ || IsClosing()) return;
    answered_ = true;
    LumoEventBus::DispatchDeferred<EventID::OnTTTGameReplay>();
    Close(nullptr);
}

void DlgTttGameResultDraw::Start() {
    DlgTttGameResult::Start();
    // A draw against the robot on a 3 by 3 board logs "TTTDraw_VsRobot_3".
    AnalyticsLogger::LogEvent(fmt::format("TTTDraw_Vs{}_{}", OpponentName(), BoardSize()));
}

void DlgTttGameResultWin::Awake() {
    DlgTttGameResult::Awake();
    // If the child is absent, badge_ stays empty and ShowWinnerBadge does nothing.
    if (engine::Node* badge = BindChild("ImagePlayerNumber"))
        badge_ = badge->GetOrAddComponent<engine::Image>();
}

void DlgTttGameResultWin::Start() {
    DlgTttGameResult::Start();
    const auto args = DataAs<TttResultArgs>();
    // Without a winner neither the event nor the badge makes sense, so the dialog stays open with
    // its buttons working.
    if (!args || args->winner == TttPlayer::None) {
        engine::LogError("DlgTttGameResultWin: opened without a winner");
        return;
    }
    AnalyticsLogger::LogEvent(
        fmt::format("{}_{}_{}", OpponentName() == "Robot" ? "TTTWinVsRobot" : "TTTWinVsPlayer",
                    BoardSize(), TttPlayerName(args->winner)));
    ShowWinnerBadge(args->winner);
}

void DlgTttGameResultWin::ShowWinnerBadge(TttPlayer winner) {
    engine::Image* badge = badge_.Get();
    if (!badge) return;
    // Pictures are numbered from 1: Player0 gets "TicTacToe_Result_Player1", and any other value
    // gets picture 2. Callers must rule out None first, as Start does.
    const int number = winner == TttPlayer::Player0 ? 1 : 2;
    badge->sprite =
        assets_.LoadAssetSync<engine::Sprite>(fmt::format("TicTacToe_Result_Player{}", number))
            .Result();
}

void DlgTttGameResultWin::OnDestroy() {
    DlgTttGameResult::OnDestroy();
    // The badge sprite was loaded through this group, so it is released only when the dialog ends.
    assets_.ReleaseAll();
}

}  // namespace quillo
