#include "game/lobby/LobbyEntrance.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/FirstEntrance.h"

namespace quillo {

void LobbyEntrance::Awake() {
    instance_ = this;
    if (engine::Node* first = FindRequired(GetNode(), "FirstEntrance", "LobbyEntrance"))
        first_ = first->GetOrAddComponent<FirstEntrance>();
}

void LobbyEntrance::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void LobbyEntrance::SwitchEntrance() {
    // Only the first page exists in this build: it stays in the foreground.
    current_ = LobbyEntranceType::First;
    if (FirstEntrance* first = first_.Get()) first->SwitchToForeground();
}

void LobbyEntrance::UpdateProgressChestUI(std::function<void()> done) {
    if (done) done();
}

}  // namespace quillo
