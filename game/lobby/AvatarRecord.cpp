/*
 * Matches the avatar table with the player's record by avatar name. Sync adds what the record
 * lacks, SlotOrder turns the record into display order, and CoinUnlockAffordable answers for the
 * red dot. Nothing is kept between calls, and only Sync changes the record, leaving the saving to
 * its caller.
 */
#include "game/lobby/AvatarRecord.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "game/config/MiscUtil.h"
#include "game/config/TableLoader.h"

namespace quillo::AvatarRecord {

std::shared_ptr<const TbAvatar> LoadTable() {
    std::shared_ptr<const TbAvatar> table;
    auto handle = engine::AssetSystem::LoadAssetSync<engine::TextAsset>(TbAvatar::kAssetName);
    if (const auto asset = handle.Result()) {
        TableLoader::Replace(table, asset->GetBytes());
    } else {
        TableLoader::Replace(table, std::nullopt);
    }
    handle.Release();
    return table;
}

bool Sync(UserCacheProto::PAvatarCache& record, const TbAvatar& table) {
    std::set<std::string> names;
    for (const auto& item : record.avatar_items()) names.insert(item.name());
    bool changed = false;
    for (const AvatarRow& row : table.DataList()) {
        // One insert covers two cases: a name already in the record, and a name the table lists
        // twice. With "a" in the record and the rows a, b, b, only one "b" is added.
        if (!names.insert(row.avatarName()).second) continue;
        UserCacheProto::PAvatarItem* item = record.add_avatar_items();
        item->set_name(row.avatarName());
        item->set_locked(row.locked());
        changed = true;
    }
    return changed;
}

const AvatarRow* FindRow(const TbAvatar& table, const std::string& name) {
    for (const AvatarRow& row : table.DataList())
        if (row.avatarName() == name) return &row;
    return nullptr;
}

std::vector<int> SlotOrder(const UserCacheProto::PAvatarCache& record, const TbAvatar& table) {
    const auto& items = record.avatar_items();
    std::set<std::string> taken;
    int current = -1;
    std::vector<int> unlocked, watched, locked;
    for (int i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // The row test comes first, so a name without a row is never entered in the taken set.
        if (!FindRow(table, item.name()) || !taken.insert(item.name()).second) continue;
        // Tested before the lock, so the current avatar leads whatever its lock state.
        if (item.name() == record.current_name()) {
            current = i;
        } else if (!item.locked()) {
            unlocked.push_back(i);
        } else if (item.ad_times() > 0) {
            watched.push_back(i);
        } else {
            locked.push_back(i);
        }
    }
    auto byName = [&items](int a, int b) {
        return MiscUtil::NaturalCompare(items[a].name(), items[b].name()) < 0;
    };
    std::vector<int> order;
    // Example: item 0 "dog" is locked, 1 "fox10" and 2 "fox2" are unlocked, 3 "owl" is current and
    // 4 "ant" is locked with one video watched. The order is 3, 2, 1, 4, 0. Without a current
    // avatar the list starts with the unlocked ones.
    if (current >= 0) order.push_back(current);
    for (std::vector<int>* group : {&unlocked, &watched, &locked}) {
        std::ranges::stable_sort(*group, byName);
        order.insert(order.end(), group->begin(), group->end());
    }
    return order;
}

bool CoinUnlockAffordable(const UserCacheProto::PAvatarCache& record, const TbAvatar& table,
                          std::int64_t coins) {
    for (const AvatarRow& row : table.DataList()) {
        // Rows that are free from the start, unlocked by other means or too dear are passed over.
        // A cost equal to the coins still counts: 500 coins cover a price of 500, not one of 501.
        if (!row.locked() || row.unlockMethod() != UnlockMethod::Coin || row.unlockCost() > coins)
            continue;
        // The first item of the name decides, the same one SlotOrder gives a slot.
        const auto& items = record.avatar_items();
        const auto it = std::ranges::find_if(
            items, [&row](const auto& item) { return item.name() == row.avatarName(); });
        if (it == items.end() || it->locked()) return true;
    }
    return false;
}

}  // namespace quillo::AvatarRecord
