/*
 * Switches its own node on or off from the collected cards in the user cache; Start subscribes
 * Refresh to the flag event, then runs it once for the present state.
 */
#include "game/features/LobbyCardCollectIconRedPoint.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/LumoEventBusListenerDestroyTrigger.h"

namespace quillo {

bool LobbyCardCollectIconRedPoint::ShouldShow() {
    return std::ranges::any_of(UserCacheData::Instance().GetAllCollectedCards(),
                               [](const auto& card) { return card.new_flag(); });
}

void LobbyCardCollectIconRedPoint::Start() {
    EventListenerExtensions::UnregisterWhenDestroyed(
        LumoEventBus::Instance().AddListener<EventID::OnCardCollectNewFlagChanged>(
            this, &LobbyCardCollectIconRedPoint::Refresh),
        &GetNode());
    Refresh();
}

// A dot already shown is hidden and shown again at each refresh.
void LobbyCardCollectIconRedPoint::Refresh() {
    GetNode().SetActive(false);
    GetNode().SetActive(ShouldShow());
}

}  // namespace quillo
