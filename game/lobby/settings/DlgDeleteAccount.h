#pragma once

#include <string_view>

#include "game/frame/dialogs/DialogStyle1.h"

namespace quillo {

// Asks before the player's data goes. "ContinueButton" deletes every save file and restarts
// the app into a first start; a deletion that is refused (nothing was deleted) says so in a
// toast and the dialog stays. "CancelButton" and the back key close it. Main thread only.
class DlgDeleteAccount final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogDeleteAccount";
    static constexpr std::string_view kRefusedToast = "Your data could not be deleted.";

    void OnBackEventEnter() override { Close(nullptr); }

protected:
    void Awake() override;

private:
    void OnContinue();
    void OnCancel() { Close(nullptr); }
};

}  // namespace quillo
