// The first byte picks the table schema; the rest is read as that table's asset.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/TableRowTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    constexpr std::size_t kTables = std::tuple_size_v<quillo::TableRowTypes>;
    const std::size_t pick = data[0] % kTables;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    std::size_t index = 0;
    quillo::ForEachTableRowType([&]<class Row>() {
        if (index++ != pick) return;
        quillo::ByteBuf buf(bytes);
        auto table = quillo::ConfigTable<Row>::Deserialize(buf);
        if (!table) return;
        // Every listed row must be found again through the map.
        for (const Row& row : table->DataList())
            if (table->GetOrDefault(row.id()) != &row) __builtin_trap();
    });
    return 0;
}
