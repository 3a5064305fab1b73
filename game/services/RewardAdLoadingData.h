#pragma once

#include <functional>

#include "game/services/AdPlacements.h"

namespace quillo {

// The argument of DlgRewardAdLoading.
struct RewardAdLoadingData {
    // The placement whose video is awaited.
    RewardedScene scene = RewardedScene::None;
    // Run when the player gives up; may be empty.
    std::function<void()> onUnavailable;
};

}  // namespace quillo
