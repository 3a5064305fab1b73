#include "game/frame/ui/BannerQuery.h"

#include <utility>

#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {

void BannerQuery::Install(std::function<float()> bannerHeight, std::function<bool()> isShowing) {
    StartupServices& services = LaunchContext::Instance().Services();
    services.bannerHeight = std::move(bannerHeight);
    services.bannerShowing = std::move(isShowing);
}

float BannerQuery::BannerHeight() {
    const auto& height = LaunchContext::Instance().Services().bannerHeight;
    return height ? height() : kDefaultHeight;
}

bool BannerQuery::IsBannerShowing() {
    const auto& showing = LaunchContext::Instance().Services().bannerShowing;
    return showing && showing();
}

}  // namespace quillo
