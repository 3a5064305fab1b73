/*
 * Wires up the lobby's top bar and decides whether the avatar or the back button is visible. Awake
 * finds the child nodes and attaches their behaviours, and Start then picks the view from the
 * current entrance. Both buttons go through an interstitial first, and their real work runs in the
 * continuation, which looks up its target afresh.
 */
#include "game/lobby/LobbyTopAreaUI.h"

#include <string>

#include "engine/core/Node.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/AvatarRedPoint.h"
#include "game/lobby/LobbyAvatar.h"
#include "game/lobby/LobbyCoinUI.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyEntranceType.h"
#include "game/lobby/settings/DlgLobbySettings.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {
namespace {

constexpr std::string_view kLobbyBackTag = "LobbyBack";
constexpr std::string_view kSettingStartTag = "LobbySettingStart";

}  // namespace

void LobbyTopAreaUI::Awake() {
    instance_ = this;
    engine::Node& node = GetNode();
    if (engine::Node* coin = FindRequired(node, "LobbyCoin", "LobbyTopAreaUI"))
        coin_ = coin->GetOrAddComponent<LobbyCoinUI>();
    if (engine::Node* avatar = FindRequired(node, "Avatar", "LobbyTopAreaUI")) {
        avatar_ = avatar;
        avatar->GetOrAddComponent<LobbyAvatar>();
    }
    // Sits on the bar's own node, not on the avatar's, so hiding the avatar for the back button
    // does not deactivate it.
    node.GetOrAddComponent<AvatarRedPoint>();
    if (engine::Node* back = FindRequired(node, "ImageBack", "LobbyTopAreaUI")) {
        back_ = back->GetOrAddComponent<LumoButton>();
        // The click handler holds a handle instead of a raw pointer and does nothing once the bar
        // is gone.
        engine::Handle<LobbyTopAreaUI> self(this);
        back_->onClick.AddListener(*this, [self] {
            if (LobbyTopAreaUI* top = self.Get()) top->OnBackClick();
        });
    }
    if (engine::Node* setting = FindRequired(node, "ImageSetting", "LobbyTopAreaUI")) {
        setting->GetOrAddComponent<LumoButton>()->onClick.AddListener(*this, [] {
            InterstitialAdBehaviour::ShowThen(
                InterstitialScene::LobbySettingStart, std::string(kSettingStartTag), [] {
                    // Fetched when the continuation runs, not at the click, because the manager
                    // may be gone by then.
                    if (DialogManager* dialogs = DialogManager::Instance())
                        dialogs->OpenDialog<DlgLobbySettings>(nullptr, DialogPriority::Low);
                });
        });
    }
}

void LobbyTopAreaUI::Start() {
    // A switch made before the bar started has already chosen what it shows.
    LobbyEntrance* entrance = LobbyEntrance::Instance();
    // With no entrance yet, the condition is false and the avatar is shown.
    ShowBackButton(entrance && entrance->CurrentEntrance() == LobbyEntranceType::Second);
}

void LobbyTopAreaUI::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

// The two are exclusive: each call sets both, so no earlier state matters. A child that was not
// found is skipped and the other still switches.
void LobbyTopAreaUI::ShowBackButton(bool show) {
    if (LumoButton* back = back_.Get()) back->GetNode().SetActive(show);
    if (engine::Node* avatar = avatar_.Get()) avatar->SetActive(!show);
}

// SwitchEntrance takes no target page, so the continuation checks again that the second page is
// showing before it calls it.
void LobbyTopAreaUI::OnBackClick() {
    InterstitialAdBehaviour::ShowThen(InterstitialScene::LobbyBack, std::string(kLobbyBackTag), [] {
        LobbyEntrance* entrance = LobbyEntrance::Instance();
        // The page may have changed while the ad was up.
        if (entrance && entrance->CurrentEntrance() == LobbyEntranceType::Second)
            entrance->SwitchEntrance();
    });
}

}  // namespace quillo
