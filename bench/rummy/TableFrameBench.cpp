// The rummy table in play on the whole app, headless on the manual clock: the time one frame of
// an auto-played round takes, without drawing and with the software screen. Counters: rounds
// per second and the worst frame of play (the declare board's opening counted apart).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "../support/BenchTable.h"

namespace {

using namespace quillo;
using namespace quillo::bench;

void RunRounds(benchmark::State& state, bool draw) {
    BenchApp app(draw, true);
    int rounds = 0;
    long frames = 0;
    double worstPlay = 0;
    double worstBoard = 0;
    double played = 0;
    for (auto _ : state) {
        OpenTable(app, 2 + rounds % 4);
        // The round, then a second and a half of the board laying out the hands.
        int boardFrames = 0;
        for (int f = 0; f < 60 * 900 && boardFrames < 90; ++f) {
            const bool opening =
                GameRuntime::Instance() &&
                GameRuntime::Instance()->actionQueue().HeadType() == GameActionType::Declare;
            const auto t0 = Clock::now();
            app.Host().Step(kFrame);
            const double took = std::chrono::duration<double>(Clock::now() - t0).count();
            played += took;
            ++frames;
            (opening ? worstBoard : worstPlay) = std::max(opening ? worstBoard : worstPlay, took);
            if (BoardOpen()) ++boardFrames;
        }
        ++rounds;
    }
    state.counters["ms_per_frame"] = played / static_cast<double>(frames) * 1000;
    state.counters["worst_play_frame_ms"] = worstPlay * 1000;
    state.counters["worst_board_frame_ms"] = worstBoard * 1000;
    state.counters["rounds_per_s"] = rounds / played;
}

void BM_TableRoundHeadless(benchmark::State& state) {
    RunRounds(state, false);
}
void BM_TableRoundDrawn(benchmark::State& state) {
    RunRounds(state, true);
}

BENCHMARK(BM_TableRoundHeadless)->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableRoundDrawn)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
