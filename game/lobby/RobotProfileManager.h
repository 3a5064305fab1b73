#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/TbTables.h"

namespace quillo {

// The robot opponents: the robot profile table, and the choice of profiles for a table. The
// process-wide one loads its table when it is created. Main thread only.
class RobotProfileManager {
public:
    static RobotProfileManager& Instance();

    // Reloads "lumora_tbrobotprofile" synchronously; a missing or malformed asset keeps the
    // table held before.
    void LoadTable();
    const std::shared_ptr<const TbRobotProfile>& GetTable() const { return table_; }

    // `count` profiles drawn uniformly with the engine's random range, none with the player's
    // avatar and no two with the same avatar. When fewer distinct avatars remain, fewer come
    // back (and an error is logged).
    std::vector<RobotProfileRow> PickRobotProfiles(const std::string& playerAvatarName,
                                                   int count) const;

private:
    RobotProfileManager();

    std::shared_ptr<const TbRobotProfile> table_;
};

}  // namespace quillo
