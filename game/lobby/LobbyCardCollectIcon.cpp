#include "game/lobby/LobbyCardCollectIcon.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/GamePrefs.h"
#include "game/data/UnlockManager.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void LobbyCardCollectIcon::Awake() {
    engine::Node& node = GetNode();
    button_ = FindRequired(node, "CardCollect", "LobbyCardCollectIcon");
    lock_ = FindRequired(node, "Lock", "LobbyCardCollectIcon");
    lockLabel_ = FindRequired(node, "TmpLock", "LobbyCardCollectIcon");
}

void LobbyCardCollectIcon::Start() {
    Unlocked();
    if (engine::Node* label = lockLabel_.Get())
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText(
                "Lv." + std::to_string(UnlockManager::Instance().GetCardCollectUnlockLevel() + 1));
}

void LobbyCardCollectIcon::Unlocked() {
    const bool open = UnlockManager::Instance().IsCardCollectUnlocked() &&
                      GamePrefs::Instance().IsCardCollectUnlocked();
    if (engine::Node* button = button_.Get()) button->SetActive(open);
    if (engine::Node* lock = lock_.Get()) lock->SetActive(!open);
}

}  // namespace quillo
