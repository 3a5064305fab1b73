/*
 * Compares the threshold in a feature's table row with a counter fetched through progress_ at each
 * question, so new progress counts at once. The checks and the level getter share Row, whose null
 * becomes locked or 0.
 */
#include "game/data/UnlockManager.h"

#include "game/config/TableAssetLoad.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelProgressManager.h"

namespace quillo {

UnlockManager::Progress UnlockManager::StoredProgress() {
    return {[] { return LevelProgressManager::Instance().GetTotalPassed(); },
            [] { return GamePrefs::Instance().GetTotalPlayCount(); }};
}

UnlockManager& UnlockManager::Instance() {
    static UnlockManager instance(&LoadTableAssetAsync);
    return instance;
}

UnlockManager::UnlockManager(AsyncAssetLoad load, Progress progress)
    : TableLaunchModule(std::move(load)), progress_(std::move(progress)) {}

void UnlockManager::OnTableLoaded(bool) {
    initialized_ = true;
}

const UnlockRow* UnlockManager::Row(std::int32_t id) const {
    const auto& table = GetTable();
    if (!table) return nullptr;
    for (const UnlockRow& row : table->DataList())
        if (row.id() == id) return &row;
    return nullptr;
}

std::int32_t UnlockManager::UnlockLevel(std::int32_t id) const {
    const UnlockRow* row = Row(id);
    return row ? row->unlocklevel() : 0;
}

bool UnlockManager::ByLevel(std::int32_t id) const {
    const UnlockRow* row = Row(id);
    // The sum is 64 bits wide, so adding 1 cannot overflow. With a threshold of 5, 4 passed levels
    // give 5 and open the feature; 3 give 4 and do not.
    return row && std::int64_t{progress_.totalPassed()} + 1 >= row->unlocklevel();
}

bool UnlockManager::ByGames(std::int32_t id) const {
    const UnlockRow* row = Row(id);
    // Nothing is added here: a threshold of 5 needs 5 games.
    return row && progress_.totalPlayCount() >= row->unlocklevel();
}

}  // namespace quillo
