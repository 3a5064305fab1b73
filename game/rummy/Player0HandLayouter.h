#pragma once

#include <functional>

#include "game/rummy/Player0HandGroup.h"

namespace quillo {

class Player0HandGroupManager;

// The hand's layout passes: the rows placed group by group in the next update, then the frames,
// the life types and the points refreshed. The hand stays locked until the newest pass has
// finished. Part of the hand view, which owns it.
class Player0HandLayouter {
public:
    using Completed = std::function<void()>;

    explicit Player0HandLayouter(Player0HandGroupManager& hand) : hand_(hand) {}

    void RefreshLayout(Completed completed, Completed afterLayout);
    void LayoutRow(HandRow& row, Completed completed);

private:
    Player0HandGroupManager& hand_;
    // Counts layout passes, so that only the latest one unlocks the hand.
    int layoutPass_ = 0;
};

}  // namespace quillo
