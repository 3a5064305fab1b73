// One wallet change persisted: serialise, encrypt and replace the file atomically, as every
// change of coins does on the main thread (target: 2 ms or less without the folder flush).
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
#include "game/data/AssetDataManager.h"

namespace {

std::vector<std::uint8_t> BuiltGoodsTable() {
    std::ifstream file(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_WalletChangePersisted(benchmark::State& state) {
    const auto folderSync = state.range(0) ? engine::FolderSync::On : engine::FolderSync::Off;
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
            // Deliver the queued change events now and then, outside the measurement.
            if (++sinceFrame == 256) {
                state.PauseTiming();
                host.Step(1.0 / 60);
                sinceFrame = 0;
                state.ResumeTiming();
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_WalletChangePersisted)
    ->ArgName("folder_flush")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
