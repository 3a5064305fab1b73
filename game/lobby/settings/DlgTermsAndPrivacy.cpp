/*
 * Leads two buttons to the configured legal addresses through OpenConfiguredLink, and the third to
 * the account deletion dialog.
 */
#include "game/lobby/settings/DlgTermsAndPrivacy.h"

#include "game/frame/dialogs/DialogManager.h"
#include "game/lobby/settings/DlgDeleteAccount.h"
#include "game/lobby/settings/LinkSettings.h"

namespace quillo {

void DlgTermsAndPrivacy::Awake() {
    DialogStyle1::Awake();
    BindButton("TmpTermsOfUse", &DlgTermsAndPrivacy::OnTermsOfUse);
    BindButton("TmpPrivacyPolicy", &DlgTermsAndPrivacy::OnPrivacyPolicy);
    BindButton("TmpDeleteAccount", &DlgTermsAndPrivacy::OnDeleteAccount);
}

void DlgTermsAndPrivacy::OnTermsOfUse() {
    // The settings are read at the press, so the address is the one installed by then.
    OpenConfiguredLink("terms-of-use", LinkSettings::Current().termsOfUseUrl);
}

void DlgTermsAndPrivacy::OnPrivacyPolicy() {
    OpenConfiguredLink("privacy-policy", LinkSettings::Current().privacyPolicyUrl);
}

void DlgTermsAndPrivacy::OnDeleteAccount() {
    // Without a dialog manager the press does nothing; this dialog is not closed here in either
    // case.
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgDeleteAccount>(nullptr, DialogPriority::Low);
}

}  // namespace quillo
