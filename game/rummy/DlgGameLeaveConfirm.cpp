/*
 * Asks whether to leave a running table and shows what leaving costs. Start takes the mode and
 * stake from the table's game model, and the two buttons share one flag, so the first answer
 * closes the dialog and later ones do nothing. Leaving is only announced here, as a deferred
 * event; the coins are charged by whoever handles it.
 */
#include "game/rummy/DlgGameLeaveConfirm.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/config/NumberText.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GameSettlement.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {

void DlgGameLeaveConfirm::Awake() {
    DialogStyle1::Awake();
    leaveButton_ = BindButton("LeaveButton", &DlgGameLeaveConfirm::OnLeaveClick);
    continueButton_ = BindButton("ContinueButton", &DlgGameLeaveConfirm::OnContinueClick);
    if (engine::Node* coin = BindChild("TmpCoin")) tmpCoin_ = coin->GetOrAddComponent<NumberText>();
    levelInfo_ = BindChild("LevelInfo");
    matchInfo_ = BindChild("MatchInfo");
}

void DlgGameLeaveConfirm::Start() {
    DialogStyle1::Start();
    auto args = DataAs<DlgGameLeaveConfirmArgs>();
    const GameModel* model = args ? args->table.gameModel.Get() : nullptr;
    // Without a model the dialog still opens: it counts as a level game, and the penalty is worked
    // out from a stake of 0.
    if (!model) engine::LogError("DlgGameLeaveConfirm: opened without its table; no cost to show");
    const bool match = model && model->Mode() == GameMode::Match;
    if (engine::Node* level = levelInfo_.Get()) level->SetActive(!match);
    if (engine::Node* info = matchInfo_.Get()) info->SetActive(match);
    if (NumberText* coin = tmpCoin_.Get())
        coin->SetNumber(GameSettlement::MatchPenalty(model ? model->Stake() : 0), true);
}

void DlgGameLeaveConfirm::OnLeaveClick() {
    if (answered_ || IsClosing()) return;
    answered_ = true;
    Close(nullptr);
    // The close is requested first, so this dialog is already on its way out when the event is
    // handled.
    LumoEventBus::DispatchDeferred<EventID::OnForceGameOver>();
}

void DlgGameLeaveConfirm::OnContinueClick() {
    if (answered_ || IsClosing()) return;
    answered_ = true;
    Close(nullptr);
}

}  // namespace quillo
