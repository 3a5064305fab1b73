#include "game/lobby/LobbyScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/ui/CanvasBinding.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/lobby/RobotProfileManager.h"
#include "game/services/DlgRewardAdLoading.h"
#include "game/services/DlgWatchVideoNotice.h"

namespace quillo {

void LobbyScene::Awake() {
    args_ = LaunchContext::Instance().sceneData.As<LobbySceneArgs>();
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->uiCamera.Get() : nullptr);
}

void LobbyScene::Start() {
    SceneBehaviour::Start();
    mapReadyListener_ = LumoEventBus::Instance().AddListener<EventID::OnLevelMapReadyToGo>(
        this, &LobbyScene::RunReadyAction);
    RegisterDialogs();
    RunReadyAction();
    RobotProfileManager::Instance().LoadTable();
    MatchLoadingManager& match = MatchLoadingManager::Instance();
    // A table that could not be opened falls back to the lobby: its screen must not stay over it.
    if (match.IsShowing()) {
        engine::LogWarning("LobbyScene: the matchmaking screen was still up; it is taken away");
        match.HideMatchLoading();
    }
    // Ready before any way to a table needs it.
    match.Initialize();
}

void LobbyScene::RegisterDialogs() {
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) {
        engine::LogError("LobbyScene: no dialog manager to register the lobby's dialogs with");
        return;
    }
    dialogs->RegisterDialogs<DlgRewardAdLoading>(std::string(DlgRewardAdLoading::kAddress), true);
    dialogs->RegisterDialogs<DlgWatchVideoNotice>(std::string(DlgWatchVideoNotice::kAddress), true);
    dialogs->RegisterDialogs<DlgCongratulation>(std::string(DlgCongratulation::kAddress), true);
    dialogs->RegisterDialogs<DlgOutOfCoin>(std::string(DlgOutOfCoin::kAddress), false);
}

void LobbyScene::OnDestroy() {
    SceneBehaviour::OnDestroy();
    if (mapReadyListener_) mapReadyListener_->Unregister();
}

}  // namespace quillo
