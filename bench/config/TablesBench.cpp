// Parsing all twenty built tables, as a start-up reads them (target: 2 ms or less in all).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/TableRowTypes.h"

namespace {

// Reads the tables into memory before the timed loop, then parses those same bytes again in each
// iteration, so disk access stays out of the measurement. The loader and the benchmark both walk
// ForEachTableRowType, and a table's position in that walk is all that pairs its bytes with its
// row type.
std::vector<std::vector<std::uint8_t>> LoadBuiltTables() {
    std::vector<std::vector<std::uint8_t>> assets;
    quillo::ForEachTableRowType([&]<class Row>() {
        std::ifstream file(
            std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / std::string(Row::kAssetName),
            std::ios::binary);
        // A file that fails to open still adds an entry, an empty one, so the later indexes stay
        // aligned with their row types.
        assets.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    });
    return assets;
}

void BM_ParseAllTwentyTables(benchmark::State& state) {
    const auto assets = LoadBuiltTables();
    std::size_t bytes = 0;
    for (const auto& asset : assets) bytes += asset.size();
    for (auto _ : state) {
        std::size_t index = 0;
        std::size_t rows = 0;
        quillo::ForEachTableRowType([&]<class Row>() {
            quillo::ByteBuf buf(assets[index++]);
            auto table = quillo::ConfigTable<Row>::Deserialize(buf);
            if (!table) state.SkipWithError("a built table does not parse");
            rows += table ? table->DataList().size() : 0;
        });
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseAllTwentyTables)->Unit(benchmark::kMicrosecond);

}  // namespace
