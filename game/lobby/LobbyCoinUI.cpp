/*
 * Makes the add button on the lobby's coin display open the shop.
 */
#include "game/lobby/LobbyCoinUI.h"

#include "engine/core/Node.h"
#include "game/features/DlgShop.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void LobbyCoinUI::Awake() {
    FindRequired(GetNode(), "TmpCoin", "LobbyCoinUI");
    if (engine::Node* add = FindRequired(GetNode(), "AddCoin", "LobbyCoinUI")) {
        addCoin_ = add;
        add->SetActive(true);
        // The listener captures nothing: it looks the dialog manager up at each click, and without
        // one the click does nothing.
        add->GetOrAddComponent<LumoButton>()->onClick.AddListener(*this, [] {
            if (DialogManager* dialogs = DialogManager::Instance())
                dialogs->OpenDialog<DlgShop>(nullptr, DialogPriority::Low);
        });
    }
}

}  // namespace quillo
