/*
 * Switches its own node on or off from ShouldShow, which compares the spare crowns with the
 * exchange prices; Start subscribes Refresh to the exchange closing and then runs it once.
 */
#include "game/features/CrownCenterRedPoint.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/features/CardCollectManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/LumoEventBusListenerDestroyTrigger.h"

namespace quillo {

bool CrownCenterRedPoint::ShouldShow() {
    const CardCollectManager& cards = CardCollectManager::Instance();
    const std::int32_t crowns = cards.GetSpareCrowns();
    // Strictly more than a price: the dot asks for a little over what a button accepts.
    return std::ranges::any_of(cards.GetExchangeRows(), [crowns](const CardCrownExchangeRow& row) {
        // At a price of 50, 50 spare crowns do not light the dot and 51 do.
        return row.costCrowns() < crowns;
    });
}

void CrownCenterRedPoint::Start() {
    // Refresh can hide this node, so the listener is tied to its destruction instead.
    EventListenerExtensions::UnregisterWhenDestroyed(
        LumoEventBus::Instance().AddListener<EventID::OnCrownCenterClosed>(
            this, &CrownCenterRedPoint::Refresh),
        &GetNode());
    Refresh();
}

void CrownCenterRedPoint::Refresh() {
    GetNode().SetActive(false);
    GetNode().SetActive(ShouldShow());
}

}  // namespace quillo
