#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogStyle1.h"

namespace engine {
class Text;
}  // namespace engine

namespace quillo {

class LumoToggle;

// The lobby's settings: the sound switch, the version line, and the ways out to rating, the
// feedback mail, the maker's social page and the legal pages. Closing (the close button or the
// back key) waits for the LobbySettingEnd interstitial. Main thread only.
class DlgLobbySettings final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogLobbySettings";
    static constexpr std::string_view kCloseTag = "LobbySettingEnd";
    static constexpr std::string_view kMailSubjectTail = " :Quillo Feedback";

    void OnBackEventEnter() override { OnCloseClick(); }
    void OnCloseClick() override;

    // Opens a new mail to the support address; a failure is logged and nothing is shown.
    void SendFeedbackMail();

    LumoToggle* SoundToggle() const { return soundToggle_.Get(); }
    engine::Text* VersionText() const { return version_.Get(); }
    bool CloseRequested() const { return closeRequested_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnSoundToggled(bool on);
    void OnRate();
    void OnFollow();
    void OnTermsAndPrivacy();

    engine::Handle<LumoToggle> soundToggle_;
    engine::Handle<engine::Text> version_;
    bool closeRequested_ = false;
};

}  // namespace quillo
