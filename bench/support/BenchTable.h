#pragma once

// Tables on the whole app for the benchmarks that play rounds.
#include <memory>

#include "../support/BenchApp.h"
#include "game/data/UserCacheData.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/lobby/RobotProfileManager.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/GameRuntime.h"

namespace quillo::bench {

// Opens a level table of `players` seats straight from the scene switch and waits until it has
// started.
inline void OpenTable(BenchApp& app, int players) {
    auto args = std::make_shared<GameBoardLauncherArgs>();
    args->gameMode = GameMode::Level;
    args->playerNumber = players;
    args->stake = 1000;
    args->opponentProfiles = RobotProfileManager::Instance().PickRobotProfiles(
        UserCacheData::Instance().GetAvatarCache().current_name(), players - 1);
    engine::Handle<GameRuntime> old(GameRuntime::Instance());
    WindowManager::Instance()->GoToScene(SceneID::SceneGame, args);
    app.Until(
        [&] {
            GameRuntime* now = GameRuntime::Instance();
            return now && !old && now->HasStarted();
        },
        true);
}

// Whether the round is over and its declare board shows.
inline bool BoardOpen() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs && dialogs->DialogAlreadyOpened<DlgGameDeclare>();
}

}  // namespace quillo::bench
