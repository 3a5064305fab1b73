#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "../rummy/TableAppFixture.h"
#include "engine/core/Handle.h"
#include "game/data/GamePrefs.h"
#include "game/frame/scenes/SceneID.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/lobby/LobbyFeatureRow.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbySceneArgs.h"

namespace quillo::testing {

inline bool AtAutoPop() {
    LobbyScene* lobby = LobbyScene::Instance();
    return lobby && lobby->FlowState() == LobbyFlowState::CheckAndAutoPop;
}

// A new lobby scene, with or without arguments; true once it is up.
inline bool EnterLobby(TableApp& app, std::shared_ptr<LobbySceneArgs> args = nullptr) {
    const engine::Handle<LobbyScene> before(LobbyScene::Instance());
    if (args) {
        app.Window()->GoToScene(SceneID::SceneLobby, std::move(args));
    } else {
        app.Window()->GoToScene(SceneID::SceneLobby);
    }
    return app.RunUntilRealTime(
        [&] {
            LobbyScene* lobby = LobbyScene::Instance();
            return lobby && lobby != before.Get();
        },
        10);
}

// The unlock ceremonies of the right column's rows that are due count as seen, so that a lobby
// entry shows none. The card collection's is marked without its first pack, so that no pack opening
// follows either; `except` leaves one feature's unlock to come.
inline void MarkUnlocksSeen(std::optional<LobbyFeature> except = std::nullopt) {
    for (const LobbyFeatureRow& row : LobbyFeatureRowSource::Current()) {
        if ((except && row.feature == *except) || !row.unlockDue || !row.unlockDue()) continue;
        if (row.feature == LobbyFeature::CardCollect)
            GamePrefs::Instance().SetCardCollectUnlocked();
        else if (row.setFlag)
            row.setFlag();
    }
}

// A new lobby whose flow has reached the auto-pop step, a moment after, with no dialog up.
inline bool EnterIdleLobby(TableApp& app) {
    MarkUnlocksSeen();
    if (!EnterLobby(app) || !app.RunUntil(AtAutoPop, 3)) return false;
    app.RunFor(0.1);
    return true;
}

}  // namespace quillo::testing
