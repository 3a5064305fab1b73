#pragma once

#include <cstdint>
#include <string_view>

#include "engine/storage/Obscured.h"
#include "game/features/IMultipleCallback.h"
#include "game/frame/DialogStyle1.h"

namespace quillo {

struct DlgGameWinArgs {
    engine::Obscured<std::int64_t> coinsWon = 0;
    engine::Obscured<std::int64_t> bonusCoins = 0;
};

// The dialog after a round the human won.
class DlgGameWin final : public DialogStyle1, public IMultipleCallback {
public:
    static constexpr std::string_view kAddress = "GameBoards_DialogGameWin";

    void OnBackEventEnter() override;

    void OnClaimClick(std::int64_t extraCoins) override;
    void OnNoThanksClick() override;
};

}  // namespace quillo
