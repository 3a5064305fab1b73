#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/config/rows/RobotProfileRow.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

class MatchBehaviour;

// The process-wide owner of the matchmaking screen every table against robots is entered
// through. Callers show it, then wait for the revealed opponents, then switch to the table,
// which hides the screen when it is ready. Main thread only.
class MatchLoadingManager {
public:
    using MatchCompleteCallback = std::function<void(const std::vector<RobotProfileRow>&)>;

    static constexpr const char* kAddress = "Common_MatchLoading";

    static MatchLoadingManager& Instance();

    // Creates the screen under the window root's loading parent when none exists.
    void Initialize();
    // Shows the screen for a table of `playerNumber` seats (2 to 5). Ignored while a showing
    // is already under way (until HideMatchLoading).
    void ShowMatchLoading(int playerNumber);
    // `callback` runs once, with playerNumber - 1 profiles in slot order (fewer when the robot
    // table runs short of avatars), when the last slot has been revealed. May come before or
    // after the search time ends; only the first wait of a showing counts.
    void WaitMatchComplete(MatchCompleteCallback callback);
    // Removes the screen; nothing when none exists.
    void HideMatchLoading();

    // The live screen, or null.
    MatchBehaviour* Screen() const { return screen_.Get(); }
    // From ShowMatchLoading to HideMatchLoading.
    bool IsShowing() const { return showing_; }

private:
    MatchLoadingManager() = default;

    engine::Handle<MatchBehaviour> screen_;
    AssetGroup assetGroup_;
    bool showing_ = false;
    bool waited_ = false;
    int playerNumber_ = 2;
};

}  // namespace quillo
