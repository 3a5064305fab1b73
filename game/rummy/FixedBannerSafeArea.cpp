#include "game/rummy/FixedBannerSafeArea.h"

#include "engine/core/Node.h"
#include "game/frame/LumoEventBus.h"
#include "game/services/AdsManager.h"

namespace quillo {

void FixedBannerSafeArea::Awake() {
    designWidth_ = DesignWidthOf(GetNode());
}

void FixedBannerSafeArea::Start() {
    listener_ = LumoEventBus::Instance().AddListener<EventID::OnBannerAdShownHidden>(
        this, &FixedBannerSafeArea::Refresh);
    Refresh();
}

void FixedBannerSafeArea::OnDestroy() {
    if (listener_) listener_->Unregister();
    listener_.reset();
}

void FixedBannerSafeArea::Refresh() {
    GetNode().Rect().SetOffsetMin(
        {0, AdsManager::BannerHeight * designWidth_ / kDefaultDesignWidth});
}

}  // namespace quillo
