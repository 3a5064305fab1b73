/*
 * Wires the settings dialog's controls to the services behind them: sound changes go out as
 * deferred events, rating and terms open further dialogs, and mail and social links go through the
 * system bridge and the configured links. Missing services or settings make an action log, fall
 * back or do nothing. Closing takes a detour through an interstitial, and the dialog shuts in its
 * callback.
 */
#include "game/lobby/settings/DlgLobbySettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/config/AppVersion.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoToggle.h"
#include "game/lobby/settings/DlgRateUs.h"
#include "game/lobby/settings/DlgTermsAndPrivacy.h"
#include "game/lobby/settings/LinkSettings.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "platform/OsBridge.h"

namespace quillo {

void DlgLobbySettings::Awake() {
    DialogStyle1::Awake();
    if (engine::Node* toggle = BindChild("ToggleSound")) {
        soundToggle_ = toggle->GetOrAddComponent<LumoToggle>();
        engine::Handle<DlgLobbySettings> self(this);
        // The handle is tested on each change, so a late notification cannot reach a destroyed
        // dialog.
        soundToggle_->onValueChanged.AddListener(*this, [self](bool on) {
            if (DlgLobbySettings* dialog = self.Get()) dialog->OnSoundToggled(on);
        });
    }
    if (engine::Node* version = BindChild("TmpVersion")) {
        version_ = version->GetComponent<engine::Text>();
        if (engine::Text* text = version_.Get()) text->text = AppVersion::GetFullVersion();
    }
    BindButton("ContactButton", &DlgLobbySettings::SendFeedbackMail);
    BindButton("RateButton", &DlgLobbySettings::OnRate);
    BindButton("FollowButton", &DlgLobbySettings::OnFollow);
    BindButton("TmpTermsAndPrivacy", &DlgLobbySettings::OnTermsAndPrivacy);
}

void DlgLobbySettings::Start() {
    DialogStyle1::Start();
    if (LumoToggle* toggle = soundToggle_.Get()) {
        const LumoAudioManager* audio = LumoAudioManager::Instance();
        // Set without notifying, since showing the current state would otherwise dispatch a sound
        // change nobody made. The toggle means sound on, the opposite of mute, and it shows on
        // when there is no audio manager.
        toggle->SetIsOnWithoutNotify(!(audio && audio->IsSoundMute()));
    }
}

void DlgLobbySettings::OnSoundToggled(bool on) {
    // The event carries the mute state, hence the negation: switching the toggle on sends false.
    LumoEventBus::DispatchDeferred<EventID::OnSoundSettingChanged>(!on);
}

void DlgLobbySettings::OnRate() {
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgRateUs>(nullptr, DialogPriority::Low);
}

void DlgLobbySettings::OnTermsAndPrivacy() {
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgTermsAndPrivacy>(nullptr, DialogPriority::Low);
}

void DlgLobbySettings::SendFeedbackMail() {
    const LinkSettings& links = LinkSettings::Current();
    if (links.supportEmail.empty()) {
        engine::LogWarning("DlgLobbySettings: no support address is configured; no mail");
        return;
    }
    const auto& bridge = LaunchContext::Instance().Services().osBridge;
    // The bridge is optional, so it is tested before the device name is read for the subject.
    if (!bridge) {
        engine::LogWarning("DlgLobbySettings: no system bridge to send the feedback mail with");
        return;
    }
    platform::MailRequest mail;
    mail.to = links.supportEmail;
    mail.subject = bridge->DeviceName() + std::string(kMailSubjectTail);
    if (auto sent = bridge->SendMail(mail); !sent)
        engine::LogWarning("DlgLobbySettings: the feedback mail failed: {}", sent.error().message);
}

void DlgLobbySettings::OnFollow() {
    const LinkSettings& links = LinkSettings::Current();
    const auto& bridge = LaunchContext::Instance().Services().osBridge;
    // The order of the tests matters: the bridge is checked before it is called, and an empty
    // package name is never looked up. If any test fails, the web link is used.
    const bool appInstalled = bridge && !links.socialPackageName.empty() &&
                              bridge->IsPackageInstalled(links.socialPackageName);
    if (appInstalled) {
        OpenConfiguredLink("social app", links.socialAppLink);
    } else {
        OpenConfiguredLink("social web", links.socialWebUrl);
    }
}

// closeRequested_ covers the time between the tap and the callback, when IsClosing alone would not
// yet stop a second tap from asking for another interstitial. It is set before ShowThen so that it
// already holds if the callback runs at once.
void DlgLobbySettings::OnCloseClick() {
    if (closeRequested_ || IsClosing()) return;
    closeRequested_ = true;
    engine::Handle<DlgLobbySettings> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::LobbySettingEnd, std::string(kCloseTag),
                                      [self] {
                                          // The dialog may have gone by another way while the
                                          // interstitial was up, so it is closed only if the
                                          // handle still finds it.
                                          if (DlgLobbySettings* dialog = self.Get())
                                              dialog->Close(nullptr);
                                      });
}

}  // namespace quillo
