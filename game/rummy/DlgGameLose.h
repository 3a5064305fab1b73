#pragma once

#include <string_view>

#include "game/frame/DialogStyle1.h"
#include "game/rummy/DlgGameLoseArgs.h"

namespace quillo {

// The dialog after a lost round or a confirmed leave.
class DlgGameLose final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "GameBoards_DialogGameLose";

    void OnBackEventEnter() override;
};

}  // namespace quillo
