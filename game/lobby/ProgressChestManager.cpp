/*
 * Loads the prize table and writes new chests into the user cache's record, where a total of 0
 * means that no chest is running. Initialize loads the table first, since a new chest needs it for
 * its draw, then keeps a sound record or starts another chest. StartChestUnsaved leaves saving to
 * its caller, so that a payout and the next chest can share one save.
 */
#include "game/lobby/ProgressChestManager.h"

#include <limits>

#include <fmt/format.h>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "game/config/RandomUtil.h"
#include "game/config/TableLoader.h"
#include "game/data/GoodsManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"

namespace quillo {

ProgressChestManager& ProgressChestManager::Instance() {
    static ProgressChestManager instance;
    return instance;
}

bool ProgressChestManager::Initialize() {
    auto handle =
        engine::AssetSystem::LoadAssetSync<engine::TextAsset>(TbProgressChest::kAssetName);
    if (const auto asset = handle.Result()) {
        LoadTable(asset->GetBytes());
    } else {
        LoadTable(std::nullopt);
    }
    // The handle is released after LoadTable has read the bytes, as they belong to the asset.
    handle.Release();
    auto& chest = UserCacheData::Instance().GetProgressChestCache();
    if (chest.total_progress() != 0) {
        if (IsRecordSound(chest.total_progress(), chest.done_progress(), chest.prize_id()))
            return true;
        engine::LogError(
            "ProgressChestManager: the stored chest ({} of {}, prize {}) is damaged; "
            "a new one starts",
            chest.done_progress(), chest.total_progress(), chest.prize_id());
    }
    if (!StartChestUnsaved()) return false;
    UserCacheData::Instance().SaveProgressChest();
    return true;
}

void ProgressChestManager::LoadTable(std::optional<std::span<const std::uint8_t>> bytes) {
    TableLoader::Replace(table_, bytes);
}

bool ProgressChestManager::StartChestUnsaved() {
    auto& chest = UserCacheData::Instance().GetProgressChestCache();
    const ProgressChestRow* row = PickPrizeRow();
    if (!row) {
        engine::LogError("ProgressChestManager: no prize of positive weight; no chest starts");
        // A total of 0 marks the record as empty, so the next Initialize tries again to start a
        // chest.
        chest.set_total_progress(0);
        chest.set_done_progress(0);
        return false;
    }
    chest.set_total_progress(kSteps);
    chest.set_done_progress(0);
    // Progress is counted from this level: started at 7 levels passed, the chest stands at 2 of 3
    // when 9 are passed.
    chest.set_start_level(LevelProgressManager::Instance().GetTotalPassed());
    chest.set_prize_id(row->rewardItem().goodsItem().goodsId());
    chest.set_prize_count(row->rewardItem().goodsItem().num());
    return true;
}

long long ProgressChestManager::TotalWeight(std::span<const ProgressChestRow> rows) {
    // The sum is wider than the int weights, so a large table cannot wrap it. It skips the same
    // rows as PickPrizeRow; otherwise some draws would hit no row.
    long long total = 0;
    for (const ProgressChestRow& row : rows)
        if (row.rewardItem().weight() > 0) total += row.rewardItem().weight();
    return total;
}

const ProgressChestRow* ProgressChestManager::PickPrizeRow(std::span<const ProgressChestRow> rows,
                                                           int r) {
    long long before = 0;
    for (const ProgressChestRow& row : rows) {
        const int weight = row.rewardItem().weight();
        if (weight <= 0) continue;
        // Each row owns the draws from `before` up to `before + weight - 1`. With weights 5, 0 and
        // 3, draws 0 to 4 take the first row and 5 to 7 the third; -1 or 8 gives null.
        if (before <= r && r < before + weight) return &row;
        before += weight;
    }
    return nullptr;
}

const ProgressChestRow* ProgressChestManager::PickPrizeRow() const {
    if (!table_) return nullptr;
    const auto& rows = table_->DataList();
    const long long total = TotalWeight(rows);
    // The draw is an int, so a total beyond its range is refused rather than cut down by the cast.
    if (total <= 0 || total > std::numeric_limits<int>::max()) return nullptr;
    return PickPrizeRow(rows, RandomUtil::Range(0, static_cast<int>(total - 1)));
}

bool ProgressChestManager::IsRecordSound(int totalProgress, int doneProgress, int prizeId) {
    if (totalProgress < 1 || totalProgress > kSteps) return false;
    if (doneProgress < 0 || doneProgress > totalProgress) return false;
    const auto& goods = GoodsManager::Instance().GetTable();
    // Without a goods table the prize cannot be checked, and the record counts as damaged.
    if (!goods) return false;
    for (const GoodsRow& row : goods->DataList())
        if (row.id() == prizeId) return true;
    return false;
}

std::string ProgressChestManager::PrizeKey(int startLevel) {
    // A chest started at level 7 gets "chest:7:prize". The chest after it starts at least one
    // level later, so its key differs.
    return fmt::format("chest:{}:prize", startLevel);
}

}  // namespace quillo
