/*
 * Shows either the card collection's button or its lock. Awake finds the parts and attaches the
 * helpers for season end, timer and red point; Start then sets the state and writes the unlock
 * level on the lock. Unlocked is public, so the state can be applied again after the feature
 * opens.
 */
#include "game/lobby/LobbyCardCollectIcon.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/GamePrefs.h"
#include "game/data/UnlockManager.h"
#include "game/features/CardCollectEndTimer.h"
#include "game/features/LobbyCardCollectIconRedPoint.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/LobbyCardCollectExpired.h"

namespace quillo {

void LobbyCardCollectIcon::Awake() {
    engine::Node& node = GetNode();
    button_ = FindRequired(node, "CardCollect", "LobbyCardCollectIcon");
    lock_ = FindRequired(node, "Lock", "LobbyCardCollectIcon");
    lockLabel_ = FindRequired(node, "TmpLock", "LobbyCardCollectIcon");
    // The icon's own node shares the name of its inner season part.
    for (engine::Node* child : node.Children())
        if (child->Name() == "CardCollectObj") child->GetOrAddComponent<LobbyCardCollectExpired>();
    if (engine::Node* timer = FindRequired(node, "TmpCardCollectTimer", "LobbyCardCollectIcon"))
        timer->GetOrAddComponent<CardCollectEndTimer>();
    if (engine::Node* dot = FindRequired(node, "CardCollectRedPoint", "LobbyCardCollectIcon"))
        dot->GetOrAddComponent<LobbyCardCollectIconRedPoint>();
}

// The label shows one more than the configured value: a setting of 9 reads "Lv.10".
void LobbyCardCollectIcon::Start() {
    Unlocked();
    if (engine::Node* label = lockLabel_.Get())
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText(
                "Lv." + std::to_string(UnlockManager::Instance().GetCardCollectUnlockLevel() + 1));
}

void LobbyCardCollectIcon::Unlocked() {
    // Both the level condition and the saved flag are needed, so reaching the level alone leaves
    // the lock in place. The two nodes get opposite states, so they never show together.
    const bool open = UnlockManager::Instance().IsCardCollectUnlocked() &&
                      GamePrefs::Instance().IsCardCollectUnlocked();
    if (engine::Node* button = button_.Get()) button->SetActive(open);
    if (engine::Node* lock = lock_.Get()) lock->SetActive(!open);
}

}  // namespace quillo
