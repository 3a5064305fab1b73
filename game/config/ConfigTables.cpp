/*
 * Fills a tuple of tables, one per row type, from bytes that a caller-supplied loader returns by
 * asset name. Loading and resolving are two passes: the first records failures by name, the second
 * hands the whole registry to each table.
 */
#include "game/config/ConfigTables.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "game/config/TableLoader.h"

namespace quillo {

ConfigTables::ConfigTables(const Loader& loader) {
    ForEachTableRowType([&]<class Row>() {
        using Table = ConfigTable<Row>;
        const auto bytes = loader(Table::kAssetName);
        if (!bytes) {
            TableLoader::LogMissing(Table::kAssetName);
            failedTables_.emplace_back(Table::kAssetName);
            // Leaves the lambda for this row type only; the table keeps its default-constructed,
            // empty state.
            return;
        }
        auto table = TableLoader::Read<Table>(*bytes);
        if (!table) {
            failedTables_.emplace_back(Table::kAssetName);
            return;
        }
        std::get<Table>(tables_) = std::move(*table);
    });
    // Must come after the loop, because Resolve receives this registry and would otherwise meet
    // tables not yet filled.
    ResolveAll();
}

ConfigTables::Loader ConfigTables::FolderLoader(std::filesystem::path folder) {
    return [folder = std::move(folder)](
               std::string_view assetName) -> std::optional<std::vector<std::uint8_t>> {
        std::ifstream file(folder / assetName, std::ios::binary);
        if (!file) return std::nullopt;
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
        if (file.bad()) return std::nullopt;
        return bytes;
    };
}

void ConfigTables::ResolveAll() const {
    std::apply([&](const auto&... table) { (table.Resolve(*this), ...); }, tables_);
}

}  // namespace quillo
