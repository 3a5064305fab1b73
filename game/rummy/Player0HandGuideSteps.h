#pragma once

#include "engine/core/Tween.h"

namespace quillo {

class Player0HandGroupManager;

// The newbie guide's steps in the hand: sort, pick the guide's card, discard it, and declare,
// each shown over its button or card once the one before is done. Part of the hand view, which
// owns it.
class Player0HandGuideSteps {
public:
    explicit Player0HandGuideSteps(Player0HandGroupManager& hand) : hand_(hand) {}

    // After a drawn card has found its place.
    void GuideAfterDraw();
    void Stop() { guideDelay_.Kill(); }

private:
    void GuideSortClicked();
    void GuideCardClicked();
    void GuideDiscardClicked();
    void GuideDeclareClicked();

    Player0HandGroupManager& hand_;
    engine::Tween guideDelay_;
};

}  // namespace quillo
