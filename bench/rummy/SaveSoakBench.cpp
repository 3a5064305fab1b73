// Auto-played rounds on the whole app, headless, while another program keeps the same disk busy:
// every frame timed on its own, the table's opening included. The rounds save as they always do
// (settlements, levels, preferences); only the writer thread should wait for the disk.
// Arg bulk:1 starts a bulk writer on the temporary folder's disk (a file of up to 3 GB,
// rewritten while the rounds run, flushed every 64 MB, removed after); bulk:0 runs on a quiet
// disk. Counters: the worst frame, frames over 33 ms, the mean frame and what the bulk writer
// wrote. Target with the bulk writer: the worst frame of 200 rounds under 33 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../support/BenchTable.h"
#include "game/data/AssetDataManager.h"

namespace {

using namespace quillo;
using namespace quillo::bench;

constexpr int kRounds = 200;

class BulkWriter {
public:
    explicit BulkWriter(std::uintmax_t maxBytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-bulk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        thread_ = std::jthread([this, maxBytes](std::stop_token stop) { Run(stop, maxBytes); });
    }
    ~BulkWriter() {
        thread_.request_stop();
        if (thread_.joinable()) thread_.join();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    BulkWriter(const BulkWriter&) = delete;
    BulkWriter& operator=(const BulkWriter&) = delete;

    double GigabytesWritten() const { return static_cast<double>(written_.load()) / 1e9; }

private:
    void Run(std::stop_token stop, std::uintmax_t maxBytes) {
        const int fd = ::open((folder_ / "bulk.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        // Random bytes: nothing below can make the writes smaller.
        std::vector<std::uint8_t> chunk(8u << 20);
        std::mt19937_64 random(5);
        for (std::size_t i = 0; i + 8 <= chunk.size(); i += 8) {
            const std::uint64_t value = random();
            std::copy_n(reinterpret_cast<const std::uint8_t*>(&value), 8, chunk.data() + i);
        }
        std::uintmax_t inFile = 0;
        std::uintmax_t sinceFlush = 0;
        while (!stop.stop_requested()) {
            const ssize_t n = ::write(fd, chunk.data(), chunk.size());
            if (n <= 0) break;
            inFile += static_cast<std::uintmax_t>(n);
            sinceFlush += static_cast<std::uintmax_t>(n);
            written_ += static_cast<std::uintmax_t>(n);
            if (sinceFlush >= (64u << 20)) {
                ::fdatasync(fd);
                sinceFlush = 0;
            }
            if (inFile >= maxBytes) {
                if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) break;
                inFile = 0;
            }
        }
        ::close(fd);
    }

    std::filesystem::path folder_;
    std::atomic<std::uintmax_t> written_{0};
    std::jthread thread_;
};

void BM_RoundsWhileTheDiskIsBusy(benchmark::State& state) {
    BenchApp app(false, true);
    std::unique_ptr<BulkWriter> bulk;
    if (state.range(0)) bulk = std::make_unique<BulkWriter>(3ull << 30);
    FrameTimes times;
    app.RecordFramesInto(&times);
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            if (AssetDataManager::Instance().GetCoins() < 100000)
                AssetDataManager::Instance().SetCoins(1000000);
            OpenTable(app, 2 + round % 4);
            int boardFrames = 0;
            for (int f = 0; f < 60 * 900 && boardFrames < 90; ++f) {
                times.Add(app.TimedStep());
                if (BoardOpen()) ++boardFrames;
            }
        }
    }
    state.counters["worst_frame_ms"] = times.WorstMs();
    state.counters["frames_over_33ms"] = static_cast<double>(times.slow);
    state.counters["mean_frame_ms"] = times.MeanMs();
    state.counters["bulk_gb_written"] = bulk ? bulk->GigabytesWritten() : 0;
    app.RecordFramesInto(nullptr);
}

BENCHMARK(BM_RoundsWhileTheDiskIsBusy)
    ->ArgName("bulk")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
