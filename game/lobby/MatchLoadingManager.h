#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/config/rows/RobotProfileRow.h"
#include "game/frame/AssetGroup.h"

namespace quillo {

class MatchBehaviour;

// The process-wide owner of the matchmaking screen every table against robots is entered
// through. Callers show it, then wait for the revealed opponents, then switch to the table,
// which hides the screen when it is ready. Main thread only.
class MatchLoadingManager {
public:
    using MatchCompleteCallback = std::function<void(const std::vector<RobotProfileRow>&)>;

    static MatchLoadingManager& Instance();

    // Creates the screen under the window root's loading parent when none exists.
    void Initialize();
    // Shows the screen for a table of `playerNumber` seats (2 to 5).
    void ShowMatchLoading(int playerNumber);
    // `callback` runs once, with playerNumber - 1 profiles in slot order, when the last slot
    // has been revealed. May come before or after the search time ends.
    void WaitMatchComplete(MatchCompleteCallback callback);
    // Removes the screen; nothing when none exists.
    void HideMatchLoading();

    // The live screen, or null.
    MatchBehaviour* Screen() const { return screen_.Get(); }

private:
    MatchLoadingManager() = default;

    engine::Handle<MatchBehaviour> screen_;
    AssetGroup assetGroup_;
};

}  // namespace quillo
