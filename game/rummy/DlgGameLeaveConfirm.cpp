#include "game/rummy/DlgGameLeaveConfirm.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/config/NumberText.h"
#include "game/frame/LumoButton.h"
#include "game/frame/LumoEventBus.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/GameSettlement.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {
namespace {

engine::Node* Child(engine::Node& root, std::string_view name) {
    engine::Node* node = FindInSubtree(root, name);
    if (!node) engine::LogError("DlgGameLeaveConfirm: no \"{}\" in {}", name, root.Name());
    return node;
}

}  // namespace

void DlgGameLeaveConfirm::Awake() {
    DialogStyle1::Awake();
    engine::Node& root = GetNode();
    engine::Handle<DlgGameLeaveConfirm> self(this);
    if (engine::Node* leave = Child(root, "LeaveButton")) {
        leaveButton_ = leave->GetOrAddComponent<LumoButton>();
        leaveButton_->onClick.AddListener(*this, [self] {
            if (DlgGameLeaveConfirm* dialog = self.Get()) dialog->OnLeaveClick();
        });
    }
    if (engine::Node* keep = Child(root, "ContinueButton")) {
        continueButton_ = keep->GetOrAddComponent<LumoButton>();
        continueButton_->onClick.AddListener(*this, [self] {
            if (DlgGameLeaveConfirm* dialog = self.Get()) dialog->OnContinueClick();
        });
    }
    if (engine::Node* coin = Child(root, "TmpCoin"))
        tmpCoin_ = coin->GetOrAddComponent<NumberText>();
    levelInfo_ = Child(root, "LevelInfo");
    matchInfo_ = Child(root, "MatchInfo");
}

void DlgGameLeaveConfirm::Start() {
    DialogStyle1::Start();
    GameRuntime* runtime = GameRuntime::Instance();
    const GameModel* model = runtime ? runtime->gameModel() : nullptr;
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
    LumoEventBus::DispatchDeferred<EventID::OnForceGameOver>();
}

void DlgGameLeaveConfirm::OnContinueClick() {
    if (answered_ || IsClosing()) return;
    answered_ = true;
    Close(nullptr);
}

}  // namespace quillo
