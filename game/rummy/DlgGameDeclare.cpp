/*
 * Carries a declared round from the open hands to its result dialog. Start copies the settlement
 * and the table context and hands the working seats to the rows; the human's row reports back when
 * it has finished, which starts the countdown. A tap or the countdown's end then leads through the
 * interstitial to OpenResult, which closes the board and opens the win or the lose dialog. The
 * flags countdownStarted_ and proceeded_ keep these steps in order and stop them from running
 * twice.
 */
#include "game/rummy/DlgGameDeclare.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/lobby/GameResultRoad.h"
#include "game/rummy/DeclarePlayerItem.h"
#include "game/rummy/DlgGameLose.h"
#include "game/rummy/DlgGameLoseArgs.h"
#include "game/rummy/DlgGameWin.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer.h"
#include "game/rummy/GameSettlement.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {
namespace {

constexpr std::string_view kDeclareTag = "Declare";

}  // namespace

void DlgGameDeclare::Awake() {
    DialogBehaviour::Awake();
    engine::Node& root = GetNode();
    for (int i = 0; i < kRows; ++i) {
        if (engine::Node* row = FindInSubtree(root, "DeclarePlayerItem" + std::to_string(i)))
            rows_[static_cast<std::size_t>(i)] = row->GetOrAddComponent<DeclarePlayerItem>();
    }
    if (engine::Node* bg = FindInSubtree(root, "ImageBgButton")) {
        imageBgButton_ = bg->GetComponent<engine::Button>();
        // A background that comes without a button is given one, so the tap works either way.
        if (!imageBgButton_) imageBgButton_ = bg->AddComponent<engine::Button>();
        engine::Handle<DlgGameDeclare> self(this);
        imageBgButton_->onClick.AddListener([self] {
            DlgGameDeclare* dialog = self.Get();
            // The board is read first; only the countdown can be cut short.
            if (dialog && dialog->countdownStarted_) dialog->Proceed();
        });
    }
    if (engine::Node* tap = FindInSubtree(root, "TapToContinue"))
        tapToContinue_ = tap->GetComponent<engine::Text>();
    if (engine::Node* bg = FindInSubtree(root, "LumoSceneBg")) bg->GetOrAddComponent<LumoSceneBg>();
}

void DlgGameDeclare::Start() {
    DialogBehaviour::Start();
    // The prompt stays hidden until the countdown writes its first number.
    if (engine::Text* tap = tapToContinue_.Get()) tap->GetNode().SetActive(false);
    auto args = DataAs<DlgGameDeclareArgs>();
    if (!args) return;
    TakeSettlement(*args);
    BindRows(*args);
}

void DlgGameDeclare::OnDestroy() {
    countdownTween_.Kill();
    DialogBehaviour::OnDestroy();
}

DeclarePlayerItem* DlgGameDeclare::Row(int index) const {
    return index >= 0 && index < kRows ? rows_[static_cast<std::size_t>(index)].Get() : nullptr;
}

void DlgGameDeclare::TakeSettlement(const DlgGameDeclareArgs& args) {
    // Copied into members because OpenResult needs them long after Start has let go of the
    // arguments.
    settlement_ = args.settlement;
    gameId_ = args.gameId;
    table_ = args.table;
    if (GameAudioSounds* sounds = table_.gameAudioSounds.Get()) sounds->PlayShowCards();
}

void DlgGameDeclare::BindRows(const DlgGameDeclareArgs& args) {
    GameModel* model = args.table.gameModel.Get();
    if (!model) {
        engine::LogError("DlgGameDeclare: opened without its table; no hands to show");
        return;
    }
    const bool level = settlement_.mode == GameMode::Level;
    const int order = GetMainCanvasOrder();
    engine::Handle<DlgGameDeclare> self(this);
    std::size_t robotRow = 1;
    std::size_t seatIndex = 0;
    // The human goes to row 0 wherever it sits, and robots fill the rows from 1 in seat order. For
    // robot, human, robot the rows are 1, 0 and 2, while the coins are read at 0, 1 and 2:
    // seatIndex counts every working seat, with or without a row. A seat past the end of seatCoins
    // shows 0.
    for (GamePlayer* seat : model->WorkingGamePlayers()) {
        const bool winner = seat->playerNo == args.winner;
        const std::size_t index = seatIndex++;
        const std::int64_t coins =
            index < settlement_.seatCoins.size() ? settlement_.seatCoins[index] : 0;
        DeclarePlayerItem* row = nullptr;
        std::function<void()> onShown;
        if (seat->IsPlayer0()) {
            row = rows_[0].Get();
            // Only the human's row gets a callback, so the countdown does not wait for the robots'
            // rows.
            onShown = [self] {
                if (DlgGameDeclare* dialog = self.Get()) dialog->StartCountdown();
            };
        } else if (robotRow < rows_.size()) {
            row = rows_[robotRow++].Get();
        }
        if (!row) continue;
        row->SetLevelMode(level);
        row->BindData(seat, order, seat->NickName, seat->AvatarName, seat->GetHandGroupInfo(),
                      winner, coins, std::move(onShown));
    }
    // robotRow is now the first row no robot took; row 0 is outside this loop.
    for (std::size_t i = robotRow; i < rows_.size(); ++i)
        if (DeclarePlayerItem* row = rows_[i].Get()) row->GetNode().SetActive(false);
}

void DlgGameDeclare::StartCountdown() {
    if (countdownStarted_ || proceeded_) return;
    countdownStarted_ = true;
    countdown_ = kCountdownSeconds;
    ShowCountdown();
    engine::Handle<DlgGameDeclare> self(this);
    // Fires once a second for five loops: the text opens at 5, goes on to 4, 3, 2, 1 and 0, and
    // the 0 proceeds.
    countdownTween_ = engine::DelayedCall(1, [self] {
        DlgGameDeclare* dialog = self.Get();
        if (!dialog || dialog->proceeded_) return;
        --dialog->countdown_;
        dialog->ShowCountdown();
        if (dialog->countdown_ <= 0) dialog->Proceed();
    });
    countdownTween_.SetLoops(kCountdownSeconds).SetLink(GetNode());
}

void DlgGameDeclare::ShowCountdown() {
    engine::Text* tap = tapToContinue_.Get();
    if (!tap) return;
    tap->GetNode().SetActive(true);
    tap->SetText("Tap to continue  " + std::to_string(countdown_));
}

void DlgGameDeclare::Proceed() {
    // Taps and the countdown may both ask; the board moves on once.
    if (proceeded_) return;
    // Set before the interstitial is asked for, so a tap while it shows cannot ask again.
    proceeded_ = true;
    countdownTween_.Kill();
    engine::Handle<DlgGameDeclare> self(this);
    // The continuation holds a handle, so a board destroyed in the meantime opens no result.
    InterstitialAdBehaviour::ShowThen(InterstitialScene::Declare, std::string(kDeclareTag), [self] {
        if (DlgGameDeclare* dialog = self.Get()) dialog->OpenResult();
    });
}

void DlgGameDeclare::OpenResult() {
    // The callback captures these copies and no pointer to the dialog, so it does not depend on
    // the board still existing when it runs.
    const DeclareSettlement settlement = settlement_;
    const std::int64_t gameId = gameId_;
    const TableContext table = table_;
    Close([settlement, gameId, table] {
        DialogManager* dialogs = DialogManager::Instance();
        DialogBehaviour* result = nullptr;
        if (settlement.humanWon) {
            auto args = std::make_shared<DlgGameWinArgs>();
            args->coinsWon = settlement.coinsWon;
            args->bonusCoins = 0;
            args->gameId = gameId;
            args->mode = settlement.mode;
            args->table = table;
            if (dialogs) result = dialogs->OpenDialog<DlgGameWin>(args, DialogPriority::Low);
        } else if (dialogs) {
            auto args = std::make_shared<DlgGameLoseArgs>();
            args->coinsLost = settlement.coinsLost;
            args->settlement = settlement;
            args->table = table;
            result = dialogs->OpenDialog<DlgGameLose>(args, DialogPriority::Low);
        }
        // A result dialog that cannot open must not strand the player on a finished table.
        if (!result) GameResultRoad::ToLobby();
    });
}

}  // namespace quillo
