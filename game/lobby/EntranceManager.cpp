/*
 * Turns the room table into a list of row pointers sorted by cost, and works out which room suits
 * a purse and where to scroll for it. The pointers in rooms_ lead into table_, so the table must
 * not be replaced without rebuilding the list.
 */
#include "game/lobby/EntranceManager.h"

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "game/config/TableLoader.h"

namespace quillo {

EntranceManager& EntranceManager::Instance() {
    static EntranceManager instance;
    return instance;
}

void EntranceManager::LoadEntrances() {
    if (loaded_) return;
    loaded_ = true;
    auto handle = engine::AssetSystem::LoadAssetSync<engine::TextAsset>(TbEntrance::kAssetName);
    if (const auto asset = handle.Result()) {
        TableLoader::Replace(table_, asset->GetBytes());
    } else {
        engine::LogError("EntranceManager: no room table \"{}\"; the room list stays empty",
                         TbEntrance::kAssetName);
    }
    handle.Release();
    rooms_.clear();
    if (table_)
        for (const EntranceRow& row : table_->DataList()) rooms_.push_back(&row);
    // Stable, so rooms of equal cost keep their order in the table.
    std::stable_sort(rooms_.begin(), rooms_.end(), [](const EntranceRow* a, const EntranceRow* b) {
        return a->cost() < b->cost();
    });
}

std::optional<std::size_t> EntranceManager::RecommendedRoom(
    std::span<const EntranceRow* const> rooms, std::int64_t coins) {
    // With 30000 coins a third is 10000; costs of 50, 100 and 200 give 4000, 8000 and 16000, so
    // index 2 is picked.
    const std::int64_t third = coins / 3;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i]->cost() * kEntryStakes >= third) return i;
    return std::nullopt;
}

std::optional<float> EntranceManager::ScrollPosition(std::size_t index, std::size_t count) {
    if (count < 2 || index >= count) return std::nullopt;
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

}  // namespace quillo
