#pragma once

#include "game/frame/ui/BannerAwareComponent.h"

namespace quillo {

// Keeps the table's content clear of the banner ad at the bottom of the screen: its lower edge is
// raised by the banner's height, whether the banner shows or not, so the table does not jump
// when the banner comes and goes.
class FixedBannerSafeArea final : public BannerAwareComponent {
public:
    void Refresh() override;
};

}  // namespace quillo
