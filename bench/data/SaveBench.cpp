// One wallet change persisted: serialised and encrypted on the main thread, then written,
// flushed and renamed by the data folder's writer thread.
// Arg durable:0 times the main thread's part alone (target: under 0.1 ms); durable:1 also waits
// until the save is on disk, which is what the main thread paid when it wrote the file itself.
// Arg folder_flush:1 also flushes the folder after the rename, as the game does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Host.h"
#include "engine/storage/SaveWriter.h"
#include "game/data/AssetDataManager.h"

namespace {

std::vector<std::uint8_t> BuiltGoodsTable() {
    std::ifstream file(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_WalletChangePersisted(benchmark::State& state) {
    const bool durable = state.range(0) != 0;
    const auto folderSync = state.range(1) ? engine::FolderSync::On : engine::FolderSync::Off;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillo-save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        engine::Host host;
        quillo::GoodsManager goods;
        const auto table = BuiltGoodsTable();
        goods.LoadTable(std::span<const std::uint8_t>(table));
        quillo::AssetDataManager wallet(folder, goods, folderSync);
        bool reported = false;
        wallet.AsyncInitialize(
            [&](quillo::ILaunchModule&, quillo::LaunchDepend) { reported = true; });
        for (int i = 0; i < 1000 && !reported; ++i) {
            host.Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!reported) state.SkipWithError("the wallet did not start");
        // A player's wallet of a few owned goods.
        for (std::int32_t id : {1002, 1010, 9001, 9002, 9004}) wallet.SetGoodsCount(id, 3);

        int sinceFrame = 0;
        for (auto _ : state) {
            wallet.AddGoods({quillo::GoodsId::Coin, 1});
            if (durable) engine::SaveWriter::FlushAll();
            // Deliver the queued change events now and then, and let the writer catch up, outside
            // the measurement.
            if (++sinceFrame == 256) {
                state.PauseTiming();
                host.Step(1.0 / 60);
                engine::SaveWriter::FlushAll();
                sinceFrame = 0;
                state.ResumeTiming();
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_WalletChangePersisted)
    ->ArgNames({"durable", "folder_flush"})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
