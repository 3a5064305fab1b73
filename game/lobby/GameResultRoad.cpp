#include "game/lobby/GameResultRoad.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/features/DlgShop.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/lobby/TableEntry.h"

namespace quillo::GameResultRoad {

void ToTableThroughMatchmaking(std::shared_ptr<GameBoardLauncherArgs> args) {
    if (!args) {
        engine::LogError("GameResultRoad: no table arguments to play again with");
        ToLobby();
        return;
    }
    // A road that charged an entry took the game's id already; any other starts a new game.
    if (args->gameId == 0) TableEntry::NewGame(*args);
    WindowManager* window = WindowManager::Instance();
    if (window) window->ClearPreviousScene();
    MatchLoadingManager& match = MatchLoadingManager::Instance();
    // The room list brings the screen up before its interstitial.
    if (!match.IsShowing()) match.ShowMatchLoading(args->playerNumber);
    match.WaitMatchComplete([args](const std::vector<RobotProfileRow>& profiles) {
        args->opponentProfiles = profiles;
        if (WindowManager* w = WindowManager::Instance()) w->GoToScene(args->sceneId, args);
    });
}

void ToLobby(std::shared_ptr<LobbySceneArgs> args) {
    WindowManager* window = WindowManager::Instance();
    if (!window) return;
    if (args) {
        window->GoToScene(SceneID::SceneLobby, std::move(args));
    } else {
        window->GoToScene(SceneID::SceneLobby);
    }
}

void ToShop(std::string_view caller) {
    DialogManager* dialogs = DialogManager::Instance();
    auto data = std::make_shared<DlgShopData>();
    // Nothing else leads on from a finished table.
    data->onClosed = [] { ToLobby(); };
    if (!dialogs || !dialogs->OpenDialog<DlgShop>(std::move(data), DialogPriority::Low)) {
        engine::LogError("{}: the shop cannot open; going to the lobby instead", caller);
        ToLobby();
    }
}

}  // namespace quillo::GameResultRoad
