#pragma once

namespace quillo::rummy {

// How often a new player is fed wanted cards, by the number of games it has started.
class FeedCardPolicy {
public:
    static bool IsFeedEnabled(int totalPlayCount) { return totalPlayCount < 50; }

    static int GetFeedPercent(int totalPlayCount) {
        if (totalPlayCount < 3) return 100;
        if (totalPlayCount < 10) return 70;
        if (totalPlayCount < 20) return 50;
        if (totalPlayCount < 50) return 30;
        return 0;
    }

    // A feeding roll: 0..99 below the percent.
    static bool IsFeedRoll(int roll, int totalPlayCount) {
        return roll < GetFeedPercent(totalPlayCount);
    }
};

}  // namespace quillo::rummy
