/*
 * Shows the coins lost and leads the player on from the table, to a new game, the lobby or the
 * shop. Start copies the table context out of the dialog's arguments, and the click handlers later
 * read mode, stake and launcher arguments from it. Both answers set the same flag, stop the
 * auto-play timer and then go through an interstitial, whose callback does the actual scene
 * change. That callback can outlive the dialog, so it holds either plain copies or a handle, never
 * a raw pointer to the dialog.
 */
#include "game/rummy/DlgGameLose.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/config/BuildConfig.h"
#include "game/config/NumberText.h"
#include "game/data/AssetDataManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/GameResultRoad.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {
void DlgGameLose::Awake() {
    DialogStyle1::Awake();
    toHomeButton_ = BindButton("ToHomeButton", &DlgGameLose::OnHomeClick);
    replayButton_ = BindButton("ReplayButton", &DlgGameLose::OnReplayClick);
    if (engine::Node* value = BindChild("TmpEarnedValue"))
        earnedValue_ = value->GetOrAddComponent<NumberText>();
    if (engine::Node* label = BindChild("TmpReplay"))
        replayLabel_ = label->GetComponent<engine::Text>();
}

void DlgGameLose::Start() {
    DialogStyle1::Start();
    AnalyticsLogger::LogEvent("DlgLevelGameLose_Start");
    auto args = DataAs<DlgGameLoseArgs>();
    if (!args)
        engine::LogError("DlgGameLose: opened without the coins lost");
    else if (!args->table.gameModel)
        engine::LogError("DlgGameLose: opened without its table; Replay leads to the lobby");
    // Without arguments table_ stays empty, so the model is null and the dialog acts as after a
    // level game with stake 0: the label reads Replay, the loss shows as 0 and no sound plays.
    if (args) table_ = args->table;
    const GameModel* model = table_.gameModel.Get();
    const bool match = model && model->Mode() == GameMode::Match;
    if (engine::Text* label = replayLabel_.Get()) label->SetText(match ? "Rematch" : "Replay");
    if (NumberText* value = earnedValue_.Get())
        value->SetNumber(args ? args->coinsLost : 0, "-", true);
    if (BuildConfig::AutoPlay()) {
        // The timer keeps a handle because the dialog may be destroyed within the two seconds; Get
        // then gives null and nothing is clicked.
        engine::Handle<DlgGameLose> self(this);
        autoPlay_ = engine::DelayedCall(
            kAutoPlayDelay,
            [self] {
                if (DlgGameLose* dialog = self.Get()) dialog->OnReplayClick();
            },
            true);
        autoPlay_.SetLink(GetNode());
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(GetNode());
    if (GameAudioSounds* sounds = table_.gameAudioSounds.Get()) sounds->PlayLose();
}

void DlgGameLose::OnDestroy() {
    DialogStyle1::OnDestroy();
    autoPlay_.Kill();
    if (RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance())
        rewarded->RemoveCallbacks(RewardedScene::LevelReplay);
}

// The back key stands for Home, but only while the Home button is visible; otherwise the key does
// nothing.
void DlgGameLose::OnBackEventEnter() {
    LumoButton* home = toHomeButton_.Get();
    if (home && home->GetNode().ActiveInHierarchy()) OnHomeClick();
}

void DlgGameLose::OnReplayClick() {
    // Each answer leaves the table; a second one would ask for a second interstitial, whose
    // request replaces the first one's callback, and lead twice.
    if (answered_ || IsClosing()) return;
    answered_ = true;
    autoPlay_.Kill();
    AnalyticsLogger::LogEvent("DlgLevelGameLose_Replay");
    // Everything the road needs is copied before Close, because the callback may run when dialog
    // and model are gone. That is also why ContinueReplay is static. With no model, the mode falls
    // back to Level and the road leads to the lobby.
    const GameModel* model = table_.gameModel.Get();
    const GameMode mode = model ? model->Mode() : GameMode::Level;
    const std::int64_t stake = model ? model->Stake() : 0;
    std::shared_ptr<GameBoardLauncherArgs> table = model ? model->gameBoardLauncherArgs : nullptr;
    Close(nullptr);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::Replay, std::string(kReplayTag),
                                      [mode, table, stake] { ContinueReplay(mode, table, stake); });
}

void DlgGameLose::ContinueReplay(GameMode mode, std::shared_ptr<GameBoardLauncherArgs> args,
                                 std::int64_t stake) {
    if (mode == GameMode::Match) {
        Rematch(std::move(args), stake);
        return;
    }
    // A lost level is not advanced: the lobby opens the start dialog for the same current level.
    auto lobby = std::make_shared<LobbySceneArgs>();
    lobby->afterWin = false;
    lobby->openLevelStart = true;
    lobby->level = LevelProgressManager::Instance().GetCurLevel();
    GameResultRoad::ToLobby(std::move(lobby));
}

void DlgGameLose::Rematch(std::shared_ptr<GameBoardLauncherArgs> args, std::int64_t stake) {
    // One stake is enough to sit down again after a loss.
    if (AssetDataManager::Instance().HasEnoughCoins(stake)) {
        // The arguments are reused; the game played on them is a new one.
        if (args) args->gameId = 0;
        // Null arguments are passed on as they are; only the reset of the game id above depends on
        // them.
        GameResultRoad::ToTableThroughMatchmaking(std::move(args));
        return;
    }
    AnalyticsLogger::LogEvent("CoinsNotEnough_Replay");
    GameResultRoad::ToShop("DlgGameLose");
}

void DlgGameLose::OnHomeClick() {
    if (answered_ || IsClosing()) return;
    answered_ = true;
    autoPlay_.Kill();
    AnalyticsLogger::LogEvent("DlgLevelGameLose_Map");
    // Unlike Replay, Home keeps the dialog open until the interstitial's callback, with answered_
    // blocking further clicks meanwhile. The callback goes to the lobby even if the dialog has
    // gone by then.
    engine::Handle<DlgGameLose> self(this);
    auto toLobby = [self] {
        if (DlgGameLose* dialog = self.Get()) dialog->Close(nullptr);
        GameResultRoad::ToLobby();
    };
    InterstitialAdBehaviour::ShowThen(InterstitialScene::ToHome, std::string(kToHomeTag),
                                      std::move(toLobby));
}

}  // namespace quillo
