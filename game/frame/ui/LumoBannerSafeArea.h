#pragma once

#include "game/frame/ui/BannerAwareComponent.h"

namespace quillo {

// Keeps its rectangle clear of the banner ad: while the banner shows, its bottom edge is raised
// by the banner's height in canvas units, else it sits on its anchor; its left edge stays on its
// anchor. Refreshed when it starts and on every OnBannerAdShownHidden, each time followed by
// OnBannerSafeAreaChanged. Main thread only.
class LumoBannerSafeArea final : public BannerAwareComponent {
public:
    void Refresh() override;
};

}  // namespace quillo
