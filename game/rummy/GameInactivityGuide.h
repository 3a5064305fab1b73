#pragma once

#include "game/frame/guide/IdleFingerHint.h"
#include "game/rummy/TableContext.h"

namespace quillo {

// The idle finger of the table ("InactivityGuide"): during the human's turn, when the screen
// has not been touched for a while, a bouncing finger points where the player should act.
class GameInactivityGuide final : public IdleFingerHint {
public:
    void BindTable(const TableContext& table) { table_ = table; }
    // Nothing on the newbie guide level; otherwise a new count towards the human's next move.
    void StartDetect();

private:
    TableContext table_;
};

}  // namespace quillo
