#pragma once

#include <functional>
#include <string_view>

#include "game/frame/dialogs/DialogStyle1.h"

namespace quillo {

// The argument of DlgOutOfCoin: what the caller grants when the video's reward is earned.
struct DlgOutOfCoinData {
    std::function<void()> onRewardEarned;
};

// Offers a rewarded video to a player short of coins; "PlayButton" shows it and the dialog
// closes when the video does. Shows no amount and grants nothing itself; the close image and
// the back key close it without a reward. Main thread only.
class DlgOutOfCoin final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogOutOfCoin";

    void OnBackEventEnter() override { Close(nullptr); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlay();

    std::function<void()> onRewardEarned_;
    // A video asked for and not yet closed: further taps wait for it.
    bool videoPending_ = false;
};

}  // namespace quillo
