#pragma once

#include <string_view>

#include "game/frame/dialogs/DialogStyle1.h"

namespace quillo {

// The legal pages: the terms of use and the privacy policy open in the system; the account
// deletion asks first. Main thread only.
class DlgTermsAndPrivacy final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogTeamsAndPrivacy";

    void OnBackEventEnter() override { Close(nullptr); }

protected:
    void Awake() override;

private:
    void OnTermsOfUse();
    void OnPrivacyPolicy();
    void OnDeleteAccount();
};

}  // namespace quillo
