/*
 * Reads the goods table through the asset system and answers lookups by goods id. Both loads end
 * in TableLoader::Replace on table_, and the getters that take an id go through FirstRow, which
 * also covers the time before a table is loaded.
 */
#include "game/data/GoodsManager.h"

#include "engine/assets/AssetSystem.h"
#include "game/config/TableLoader.h"

namespace quillo {

GoodsManager& GoodsManager::Instance() {
    static GoodsManager instance;
    return instance;
}

void GoodsManager::LoadTable() {
    auto handle = engine::AssetSystem::LoadAssetSync<engine::TextAsset>(TbGoods::kAssetName);
    if (const auto asset = handle.Result()) {
        LoadTable(asset->GetBytes());
    } else {
        LoadTable(std::nullopt);
    }
    // Released only after the table has been built, because the span passed on does not own the
    // bytes.
    handle.Release();
}

void GoodsManager::LoadTable(std::optional<std::span<const std::uint8_t>> bytes) {
    TableLoader::Replace(table_, bytes);
}

// Scans from the top on each call. The pointer belongs to table_, so it must not be kept across a
// reload.
const GoodsRow* GoodsManager::FirstRow(std::int32_t id) const {
    if (!table_) return nullptr;
    for (const GoodsRow& row : table_->DataList()) {
        if (row.id() == id) return &row;
    }
    return nullptr;
}

std::string GoodsManager::GetGoodsImage(std::int32_t id) const {
    const GoodsRow* row = FirstRow(id);
    return row ? row->image() : std::string();
}

std::int64_t GoodsManager::GetInitialCount(std::int32_t id) const {
    const GoodsRow* row = FirstRow(id);
    return row ? row->initial() : 0;
}

std::int64_t GoodsManager::GetCoinValue(std::int32_t id) const {
    const GoodsRow* row = FirstRow(id);
    return row ? row->coinValue() : 0;
}

std::string GoodsManager::GetGoodsName(std::int32_t id) const {
    const GoodsRow* row = FirstRow(id);
    return row ? row->name() : std::string();
}

std::string GoodsManager::GetGoodsDesc(std::int32_t id) const {
    const GoodsRow* row = FirstRow(id);
    return row ? row->desc() : std::string();
}

}  // namespace quillo
