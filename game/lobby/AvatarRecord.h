#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/config/TbTables.h"
#include "game/data/UserCacheData.h"

namespace quillo {

// The avatar table and the player's avatar record side by side. Pure functions over both, so the
// dialog, its slots and the lobby's red dot agree. Main thread only.
namespace AvatarRecord {

// The avatar table, read now; null (logged) when it is missing or damaged.
std::shared_ptr<const TbAvatar> LoadTable();

// Appends an item for each table avatar the record lacks, with the table's lock; items already
// there keep their state, and items the table no longer names stay as they are. True when the
// record changed.
bool Sync(UserCacheProto::PAvatarCache& record, const TbAvatar& table);

// The table row of an avatar name, or null.
const AvatarRow* FindRow(const TbAvatar& table, const std::string& name);

// The record's items in slot order: the current one, then the unlocked ones, the locked ones
// with videos watched and the other locked ones, each group in natural name order. Only items
// with a table row take a slot, each name once (its first item), so the slots never outnumber the
// table's rows.
std::vector<int> SlotOrder(const UserCacheProto::PAvatarCache& record, const TbAvatar& table);

// Some coin-priced avatar is still locked (by the record, or by the table when the record lacks
// it) and costs no more than `coins`.
bool CoinUnlockAffordable(const UserCacheProto::PAvatarCache& record, const TbAvatar& table,
                          std::int64_t coins);

}  // namespace AvatarRecord

}  // namespace quillo
