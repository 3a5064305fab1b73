#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "game/frame/DialogBehaviour.h"

namespace quillo {

struct DlgGameSettingArgs {
    // The world position of the table's setting button.
    engine::Vector3 anchorPosition;
};

// The drop-down menu behind the table's setting button.
class DlgGameSetting final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "GameBoards_DialogGameSetting";

    void OnBackEventEnter() override;
};

}  // namespace quillo
