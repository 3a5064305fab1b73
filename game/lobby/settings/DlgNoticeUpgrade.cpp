/*
 * Shows the upgrade service's selected entry when the dialog starts, and leads its button to the
 * store page.
 */
#include "game/lobby/settings/DlgNoticeUpgrade.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/lobby/settings/LinkSettings.h"
#include "game/lobby/settings/VersionUpgradeManager.h"

namespace quillo {

void DlgNoticeUpgrade::Awake() {
    DialogStyle1::Awake();
    if (engine::Node* info = BindChild("TmpInfo")) info_ = info->GetComponent<engine::Text>();
    BindButton("BtnUpgrade", &DlgNoticeUpgrade::OnUpgrade);
}

void DlgNoticeUpgrade::Start() {
    DialogStyle1::Start();
    const VersionUpgradeManager& upgrade = VersionUpgradeManager::Instance();
    // An entry without a text leaves the label with what it already held.
    if (const std::string info = upgrade.GetInfo(); !info.empty()) {
        if (engine::Text* text = info_.Get()) text->text = info;
    }
    if (LumoButton* close = CloseButton()) close->GetNode().SetActive(!upgrade.IsForce());
    // Stored on showing rather than on the button press, so an unforced notice that is merely
    // closed is not due again for this version.
    upgrade.StoreShownVersion();
}

void DlgNoticeUpgrade::OnUpgrade() {
    OpenConfiguredLink("store page", LinkSettings::Current().StorePageUrl());
}

}  // namespace quillo
