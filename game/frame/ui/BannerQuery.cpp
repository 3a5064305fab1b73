#include "game/frame/ui/BannerQuery.h"

#include <utility>

namespace quillo {

void BannerQuery::Install(std::function<float()> bannerHeight, std::function<bool()> isShowing) {
    height_ = std::move(bannerHeight);
    showing_ = std::move(isShowing);
}

float BannerQuery::BannerHeight() {
    return height_ ? height_() : kDefaultHeight;
}

bool BannerQuery::IsBannerShowing() {
    return showing_ && showing_();
}

}  // namespace quillo
