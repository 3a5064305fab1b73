#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "game/config/rows/ByteBuf.h"

namespace quillo {

// How a table's owner turns the bytes of its asset into its table. Nothing here throws: a missing
// or malformed asset is logged with the asset's name and the owner keeps what it had.
class TableLoader {
public:
    template <class Table>
    static std::expected<Table, FormatError> Read(std::span<const std::uint8_t> bytes) {
        ByteBuf buf(bytes);
        auto table = Table::Deserialize(buf);
        if (!table) LogFormatError(Table::kAssetName, table.error(), buf.ReaderIndex());
        return table;
    }

    // Replaces `held` with the table in `bytes` (nothing: the asset is missing). On any failure
    // `held` stays as it was, which is empty on a first load. Returns whether it was replaced.
    template <class Table>
    static bool Replace(std::shared_ptr<const Table>& held,
                        std::optional<std::span<const std::uint8_t>> bytes) {
        if (!bytes) {
            LogMissing(Table::kAssetName);
            return false;
        }
        auto table = Read<Table>(*bytes);
        if (!table) return false;
        held = std::make_shared<const Table>(std::move(*table));
        return true;
    }

    static void LogMissing(std::string_view assetName);
    static void LogFormatError(std::string_view assetName, FormatError error, int offset);
};

}  // namespace quillo
