// One 256 x 320 card picture from its WebP bytes to a texture (target: 1 ms median, so that a
// twelve-card page of the collection decodes within a frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/features/WebpLoader.h"

namespace {

void BM_DecodeOneCard(benchmark::State& state) {
    std::ifstream file(std::filesystem::path(QUILLO_BINARY_DIR) / "cardart" / "CardArt_01_01.webp",
                       std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        state.SkipWithError("no card picture; build the package first");
        return;
    }
    for (auto _ : state) {
        auto texture = quillo::DecodeWebp(bytes);
        if (!texture) state.SkipWithError("the card picture does not decode");
        benchmark::DoNotOptimize(texture);
    }
}
BENCHMARK(BM_DecodeOneCard)->Unit(benchmark::kMicrosecond);

}  // namespace
