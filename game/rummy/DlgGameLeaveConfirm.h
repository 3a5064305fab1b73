#pragma once

#include <string_view>

#include "game/frame/DialogStyle1.h"

namespace quillo {

// Asks before leaving a running game and names the coins the leave costs.
class DlgGameLeaveConfirm final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "GameBoards_DialogLeaveConfirm";

    void OnBackEventEnter() override;
};

}  // namespace quillo
