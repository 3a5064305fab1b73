/*
 * Runs the table's drop-down menu as a size animation on a mask node: Start grows the mask from
 * zero height, CloseMenu shrinks it again and only then closes the dialog. Both directions share
 * the tween roll_, so the running one is killed before the other starts. Each way out goes through
 * CloseMenu, which takes an optional follow-up; the exit uses it to open the leave question once
 * the menu is gone.
 */
#include "game/rummy/DlgGameSetting.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoToggle.h"
#include "game/rummy/DlgGameLeaveConfirm.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {

void DlgGameSetting::Awake() {
    DialogBehaviour::Awake();
    engine::Handle<DlgGameSetting> self(this);
    auto closeMenu = [self] {
        if (DlgGameSetting* dialog = self.Get()) dialog->CloseMenu(nullptr);
    };
    gameSetting_ = BindChild("GameSetting");
    menuMask_ = BindChild("MenuMask");
    if (engine::Node* toggle = BindChild("SoundToggle")) {
        soundToggle_ = toggle->GetOrAddComponent<LumoToggle>();
        soundToggle_->onValueChanged.AddListener(*this, [self](bool on) {
            if (DlgGameSetting* dialog = self.Get()) dialog->OnSoundToggled(on);
        });
    }
    if (engine::Node* bg = BindChild("ImageBg")) {
        imageBg_ = bg->GetOrAddComponent<engine::Button>();
        imageBg_->onClick.AddListener(*this, closeMenu);
    }
    if (engine::Node* button = BindChild("SettingButton")) {
        settingButton_ = button->GetOrAddComponent<LumoButton>();
        settingButton_->onClick.AddListener(*this, closeMenu);
    }
    exitButton_ = BindButton("ExitButton", &DlgGameSetting::OnExitClick);
}

void DlgGameSetting::Start() {
    DialogBehaviour::Start();
    engine::Node* mask = menuMask_.Get();
    if (mask) mask->Rect().sizeDelta = {kMenuWidth, 0};
    if (engine::Node* menu = gameSetting_.Get()) {
        if (auto args = DataAs<DlgGameSettingArgs>()) {
            // The canvas of a dialog created this frame is sized for the screen only at the
            // frame's layout; the menu is placed in world space, so the layout runs now.
            if (engine::UiSystem* ui = engine::UiSystem::Of(GetHost())) ui->Layout();
            engine::Vector3 at = menu->Rect().Position();
            // Only x and y follow the setting button; z stays as laid out, so the menu keeps its
            // own depth.
            at.x = args->anchorPosition.x;
            at.y = args->anchorPosition.y;
            menu->Rect().SetPosition(at);
        } else {
            engine::LogError("DlgGameSetting: opened without the setting button's position");
        }
    }
    if (LumoToggle* toggle = soundToggle_.Get()) {
        const LumoAudioManager* audio = LumoAudioManager::Instance();
        // The toggle means sound on while the manager stores mute, hence the negation; with no
        // manager it shows on. Setting it without notifying keeps the opening of the menu from
        // dispatching a sound change.
        toggle->SetIsOnWithoutNotify(!(audio && audio->IsSoundMute()));
    }
    if (mask) {
        roll_ = engine::DoSizeDelta(*mask, {kMenuWidth, kMenuHeight}, kRollSeconds);
        roll_.SetLink(GetNode());
    }
}

void DlgGameSetting::OnDestroy() {
    DialogBehaviour::OnDestroy();
    roll_.Kill();
}

void DlgGameSetting::OnSoundToggled(bool on) {
    // The event carries the mute state, so switching the toggle on sends false.
    LumoEventBus::DispatchDeferred<EventID::OnSoundSettingChanged>(!on);
}

void DlgGameSetting::CloseMenu(std::function<void()> then) {
    // Taps while the menu rolls up would close it again or open a second leave dialog.
    if (menuClosing_ || IsClosing()) return;
    menuClosing_ = true;
    // The menu may still be unrolling; two tweens on the same mask would fight over its height.
    // The roll-up starts from the height reached so far.
    roll_.Kill();
    engine::Handle<DlgGameSetting> self(this);
    auto done = [self, then = std::move(then)] {
        DlgGameSetting* dialog = self.Get();
        // If the dialog was destroyed before the roll ended, the follow-up is dropped too, so no
        // leave question opens after its table has gone.
        if (!dialog) return;
        dialog->Close(nullptr);
        if (then) then();
    };
    engine::Node* mask = menuMask_.Get();
    // With no mask there is nothing to animate, so the close and the follow-up happen at once.
    if (!mask) {
        done();
        return;
    }
    roll_ = engine::DoSizeDelta(*mask, {kMenuWidth, 0}, kRollSeconds);
    roll_.OnComplete(std::move(done)).SetLink(GetNode());
}

void DlgGameSetting::OnExitClick() {
    // The table is copied now, since this dialog and its arguments may be gone when the follow-up
    // runs. Without arguments the leave question opens with an empty table and logs that itself.
    auto leave = std::make_shared<DlgGameLeaveConfirmArgs>();
    if (auto args = DataAs<DlgGameSettingArgs>()) leave->table = args->table;
    CloseMenu([leave] {
        if (DialogManager* dialogs = DialogManager::Instance())
            dialogs->OpenDialog<DlgGameLeaveConfirm>(leave, DialogPriority::Low);
    });
}

}  // namespace quillo
