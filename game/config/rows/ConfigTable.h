#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/config/rows/ByteBuf.h"

namespace quillo {

class ConfigTables;

// The rows of one table asset: a row count, then the rows back to back. Rows keep file order in
// DataList; DataMap finds them by id. Immutable once read; a reload builds a new table.
template <class Row>
class ConfigTable {
public:
    using RowType = Row;
    static constexpr auto kAssetName = Row::kAssetName;

    ConfigTable() = default;
    ConfigTable(ConfigTable&&) noexcept = default;
    ConfigTable& operator=(ConfigTable&&) noexcept = default;
    // DataMap points into DataList, so a copy would point into the original.
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;

    // A truncated table or a repeated row id is a format error; nothing is thrown.
    static ReadResult<ConfigTable> Deserialize(ByteBuf& buf) {
        auto count = buf.ReadSize();
        if (!count) return std::unexpected(count.error());
        ConfigTable table;
        // Every row takes at least one byte, so the unread bytes bound what is worth reserving.
        const auto bounded = static_cast<std::size_t>(std::clamp(*count, 0, buf.Size()));
        table.dataList_.reserve(bounded);
        table.dataMap_.reserve(bounded);
        for (std::int32_t i = 0; i < *count; ++i) {
            auto row = Row::Deserialize(buf);
            if (!row) return std::unexpected(row.error());
            table.dataList_.push_back(std::move(*row));
        }
        for (const Row& row : table.dataList_)
            if (!table.dataMap_.emplace(row.id(), &row).second)
                return std::unexpected(FormatError{"repeated row id"});
        return table;
    }

    const std::vector<Row>& DataList() const { return dataList_; }
    const std::unordered_map<std::int32_t, const Row*>& DataMap() const { return dataMap_; }

    const Row* GetOrDefault(std::int32_t id) const {
        const auto it = dataMap_.find(id);
        return it == dataMap_.end() ? nullptr : it->second;
    }
    // An absent id throws std::out_of_range, like a map lookup; GetOrDefault does not.
    const Row& Get(std::int32_t id) const { return *dataMap_.at(id); }
    const Row& operator[](std::int32_t id) const { return Get(id); }

    void Resolve(const ConfigTables& tables) const {
        for (const Row& row : dataList_) row.Resolve(tables);
    }

private:
    std::vector<Row> dataList_;
    std::unordered_map<std::int32_t, const Row*> dataMap_;
};

}  // namespace quillo
