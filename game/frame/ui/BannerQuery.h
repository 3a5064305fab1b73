#pragma once

#include <functional>

namespace quillo {

// What the layout components ask about the banner ad. The ads service owns the banner but lives
// in a higher layer, so it installs its answers in the start-up's services. Until it does, no
// banner shows and the height is the ads service's starting value. Main thread only.
class BannerQuery {
public:
    // Units of a layout 720 wide.
    static constexpr float kDefaultHeight = 100;

    // Either may be empty: that question then gets the default answer.
    static void Install(std::function<float()> bannerHeight, std::function<bool()> isShowing);
    static void Reset() { Install({}, {}); }

    static float BannerHeight();
    // The one banner unit is showing.
    static bool IsBannerShowing();
};

}  // namespace quillo
