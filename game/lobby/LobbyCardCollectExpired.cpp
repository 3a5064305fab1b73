/*
 * Checks for the season's end at start and again after each successful remote config fetch, with
 * the listener tied to the node's lifetime.
 */
#include "game/lobby/LobbyCardCollectExpired.h"

#include "engine/core/Node.h"
#include "game/features/CardCollectManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/LumoEventBusListenerDestroyTrigger.h"

namespace quillo {

void LobbyCardCollectExpired::Start() {
    EventListenerExtensions::UnregisterWhenDestroyed(
        LumoEventBus::Instance().AddListener<EventID::OnRemoteConfigFetchSucceed>(
            this, &LobbyCardCollectExpired::Refresh),
        &GetNode());
    Refresh();
}

void LobbyCardCollectExpired::Refresh() {
    // Only ever hides: nothing here turns the node back on.
    if (CardCollectManager::Instance().IsSeasonEnded()) GetNode().SetActive(false);
}

}  // namespace quillo
