#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/rummy/TableContext.h"

namespace engine {
class Node;
}

namespace quillo {

class LumoButton;
class NumberText;

struct DlgGameLeaveConfirmArgs {
    // The running table: its mode and stake name the cost of leaving.
    TableContext table;
};

// Asks before leaving a running game and names the coins the leave costs. Leave ends the game
// (the table charges it and opens the lose dialog); Continue and the back key go back to the
// game. Only the first answer counts. Main thread only.
class DlgGameLeaveConfirm final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "GameBoards_DialogLeaveConfirm";

    void OnBackEventEnter() override { OnContinueClick(); }

    void OnLeaveClick();
    void OnContinueClick();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<LumoButton> leaveButton_;
    engine::Handle<LumoButton> continueButton_;
    engine::Handle<NumberText> tmpCoin_;
    engine::Handle<engine::Node> levelInfo_;
    engine::Handle<engine::Node> matchInfo_;
    bool answered_ = false;
};

}  // namespace quillo
