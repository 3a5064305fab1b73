#include "game/frame/ui/BannerAwareComponent.h"

#include "game/frame/events/LumoEventBus.h"

namespace quillo {

void BannerAwareComponent::Start() {
    listener_ = LumoEventBus::Instance().AddListener<EventID::OnBannerAdShownHidden>(
        this, &BannerAwareComponent::Refresh);
    Refresh();
}

void BannerAwareComponent::OnDestroy() {
    if (listener_) listener_->Unregister();
    listener_.reset();
}

}  // namespace quillo
