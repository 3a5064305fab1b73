/*
 * Lets the player page through the board sizes and start a game on the one in view. The arrows
 * move the strip of frames and current_ together, and StartGame copies the current frame's sizes
 * into a setup that travels with the scene change to the board. Starting a game and going back
 * both pass through an interstitial and share leaving_, so the first of them wins and later taps
 * are ignored.
 */
#include "game/tictactoe/TttLobbyScene.h"

#include <fmt/format.h>
#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/WeakCallback.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/LoadingEventArgs.h"
#include "game/frame/ui/CanvasBinding.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/tictactoe/model/TttTypes.h"

namespace quillo {

namespace {

// The strip's x at the fourth frame: -3 * 720 = -2160.
constexpr float kLastFrameX = -3 * TttLobbyScene::kFrameSpacing;

}  // namespace

void TttLobbyScene::Awake() {
    engine::Node& node = GetNode();
    WindowManager* window = WindowManager::Instance();
    BindCanvases(node, window ? window->uiCamera.Get() : nullptr);
    if (engine::Node* safe = FindRequired(node, "SafeArea", "TttLobbyScene"))
        safe->GetOrAddComponent<LumoSafeArea>();
    if (engine::Node* bg = FindRequired(node, "LumoSceneBg", "TttLobbyScene"))
        bg->GetOrAddComponent<LumoSceneBg>();
    // Returns an empty handle when the button is missing, so later code just skips it.
    const auto bind = [&](std::string_view name, void (TttLobbyScene::*onClick)()) {
        engine::Node* button = FindRequired(node, name, "TttLobbyScene");
        if (button)
            button->GetOrAddComponent<LumoButton>()->onClick.AddListener(
                *this, engine::BindWeak(this, onClick));
        return engine::Handle<engine::Node>(button);
    };
    vsComputer_ = bind("ImagePlayerVsComputer", &TttLobbyScene::OnVsComputerClick);
    bind("ImagePlayerVsPlayer", &TttLobbyScene::OnVsPlayerClick);
    bind("ImageBack", &TttLobbyScene::OnBackClick);
    left_ = bind("Left", &TttLobbyScene::OnLeftClick);
    right_ = bind("Right", &TttLobbyScene::OnRightClick);
    frames_ = FindRequired(node, "Frames", "TttLobbyScene");
    for (const auto& [name, size] :
         {std::pair{"Frame3", 3}, {"Frame6", 6}, {"Frame9", 9}, {"Frame11", 11}}) {
        engine::Node* child = FindRequired(node, name, "TttLobbyScene");
        TttFrame* frame = child ? child->GetOrAddComponent<TttFrame>() : nullptr;
        if (frame) {
            frame->boardSize = size;
            frame->winSize = TttWinSizeFor(size);
        }
        // A missing frame is still added as an empty handle. This keeps positions fixed, so index
        // 2 means the board of 9 even if Frame6 was not found.
        frameList_.emplace_back(frame);
    }
}

void TttLobbyScene::Start() {
    SceneBehaviour::Start();
    RunReadyAction();
    // Until now current_ is -1, which makes the arrow handlers return early and CurrentFrame give
    // null.
    current_ = 0;
}

TttFrame* TttLobbyScene::CurrentFrame() const {
    if (current_ < 0 || current_ >= static_cast<int>(frameList_.size())) return nullptr;
    return frameList_[current_].Get();
}

// An arrow is hidden at its end of the list, and the robot's button shows only at index 0, the 3 x
// 3 frame.
void TttLobbyScene::ShowArrows() {
    const int last = static_cast<int>(frameList_.size()) - 1;
    if (engine::Node* left = left_.Get()) left->SetActive(current_ > 0);
    if (engine::Node* right = right_.Get()) right->SetActive(current_ < last);
    if (engine::Node* robot = vsComputer_.Get()) robot->SetActive(current_ == 0);
}

void TttLobbyScene::OnLeftClick() {
    if (current_ < 0) return;
    if (engine::Node* frames = frames_.Get()) {
        engine::Vector2& at = frames->Rect().anchoredPosition;
        // The strip and the index are clamped alike: from x = -720 and index 1 a tap gives 0 and
        // 0, and another tap changes neither.
        at.x = std::min(0.0f, at.x + kFrameSpacing);
    }
    current_ = std::max(0, current_ - 1);
    ShowArrows();
}

void TttLobbyScene::OnRightClick() {
    if (current_ < 0) return;
    if (engine::Node* frames = frames_.Get()) {
        engine::Vector2& at = frames->Rect().anchoredPosition;
        // The mirror of the left step: from x = -1440 and index 2 a tap gives -2160 and 3, where
        // both stop.
        at.x = std::max(kLastFrameX, at.x - kFrameSpacing);
    }
    current_ = std::min(static_cast<int>(frameList_.size()) - 1, current_ + 1);
    ShowArrows();
}

// Does nothing without a current frame or once the lobby is being left. leaving_ is raised only
// after the checks, so a refused tap does not lock the buttons.
void TttLobbyScene::StartGame(bool vsRobot) {
    const TttFrame* frame = CurrentFrame();
    if (!frame || leaving_) return;
    // The robot plays only the 3 x 3 board; its button is hidden elsewhere.
    if (vsRobot && frame->boardSize != 3) return;
    leaving_ = true;
    auto setup = std::make_shared<TttGameSetup>();
    setup->boardSize = frame->boardSize;
    setup->winSize = frame->winSize;
    setup->vsRobot = vsRobot;
    LumoEventBus::DispatchDeferred<EventID::OnShowLoading>(
        LoadingEventArgs{"InterstitialAdBehaviour", 0});
    // The callback holds the setup by shared pointer and never touches the lobby, so it does not
    // depend on this scene still existing when the ad ends.
    InterstitialAdBehaviour::ShowThen(InterstitialScene::TTTGameStart, "TTTGameStart", [setup] {
        AnalyticsLogger::LogEvent(fmt::format(
            "{}_{}", setup->vsRobot ? "TTTVsComputer" : "TTTVsPlayer", setup->boardSize));
        if (WindowManager* window = WindowManager::Instance())
            window->GoToScene(SceneID::SceneTicTacToeGame, setup);
    });
}

void TttLobbyScene::OnVsComputerClick() {
    StartGame(true);
}

void TttLobbyScene::OnVsPlayerClick() {
    StartGame(false);
}

void TttLobbyScene::OnBackClick() {
    // The flag is never lowered here, so a second tap cannot ask for another ad or scene change.
    if (leaving_) return;
    leaving_ = true;
    InterstitialAdBehaviour::ShowThen(InterstitialScene::TTTLobbyBack, "TTTLobbyBack", [] {
        if (WindowManager* window = WindowManager::Instance())
            window->GoToScene(SceneID::SceneLobby);
    });
}

}  // namespace quillo
