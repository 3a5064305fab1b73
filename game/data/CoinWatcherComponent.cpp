/*
 * Subscribes to wallet updates in Start and ends the subscription in OnDestroy, with each update
 * rewriting the number.
 */
#include "game/data/CoinWatcherComponent.h"

#include "engine/core/Node.h"
#include "game/data/AssetDataManager.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {

void CoinWatcherComponent::Awake() {
    numberText_ = GetNode().GetOrAddComponent<NumberText>();
}

void CoinWatcherComponent::Start() {
    listener_ = LumoEventBus::Instance().AddListener<EventID::OnAssetsUpdated>(
        this, &CoinWatcherComponent::Refresh);
    // The event reports later changes only, so the current balance is drawn once here.
    Refresh();
}

void CoinWatcherComponent::OnDestroy() {
    if (listener_) listener_->Unregister();
}

void CoinWatcherComponent::Refresh() {
    if (NumberText* text = numberText_.Get()) {
        text->SetNumber(AssetDataManager::Instance().GetCoins(), true);
    }
}

}  // namespace quillo
