/*
 * Chooses robot opponents by copying the table's row pointers into a working list and drawing from
 * it until the count is met or the list runs dry. The constructor loads the table, so the first
 * call to Instance pays for a synchronous asset load.
 */
#include "game/lobby/RobotProfileManager.h"

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "game/config/TableLoader.h"

namespace quillo {

RobotProfileManager& RobotProfileManager::Instance() {
    static RobotProfileManager instance;
    return instance;
}

RobotProfileManager::RobotProfileManager() {
    LoadTable();
}

void RobotProfileManager::LoadTable() {
    auto handle = engine::AssetSystem::LoadAssetSync<engine::TextAsset>(TbRobotProfile::kAssetName);
    if (const auto asset = handle.Result()) {
        TableLoader::Replace(table_, asset->GetBytes());
    } else {
        TableLoader::Replace(table_, std::nullopt);
    }
    // Released last, because the bytes handed to Replace come from the asset this handle holds.
    handle.Release();
}

std::vector<RobotProfileRow> RobotProfileManager::PickRobotProfiles(
    const std::string& playerAvatarName, int count) const {
    std::vector<const RobotProfileRow*> working;
    if (table_) {
        for (const RobotProfileRow& row : table_->DataList()) {
            if (row.avatarName() != playerAvatarName) working.push_back(&row);
        }
    }
    std::vector<RobotProfileRow> picked;
    engine::Host* host = engine::Host::Current();
    for (int i = 0; i < count; ++i) {
        if (working.empty() || !host) {
            engine::LogError("RobotProfileManager: {} of {} robot profiles could be picked",
                             picked.size(), count);
            break;
        }
        int at = host->Rand().Range(0, static_cast<int>(working.size()));
        const RobotProfileRow& row = *working[static_cast<std::size_t>(at)];
        picked.push_back(row);
        // Drops every row that shares the drawn avatar, the drawn row included: from A, A, B a
        // draw of A leaves only B. The reference stays valid meanwhile, as it points into the
        // table and not into this list.
        std::erase_if(working, [&row](const RobotProfileRow* other) {
            return other->avatarName() == row.avatarName();
        });
    }
    return picked;
}

}  // namespace quillo
