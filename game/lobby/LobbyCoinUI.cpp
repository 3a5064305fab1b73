#include "game/lobby/LobbyCoinUI.h"

#include "engine/core/Node.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void LobbyCoinUI::Awake() {
    FindRequired(GetNode(), "TmpCoin", "LobbyCoinUI");
    if (engine::Node* add = FindRequired(GetNode(), "AddCoin", "LobbyCoinUI")) {
        addCoin_ = add;
        add->SetActive(false);
    }
}

}  // namespace quillo
