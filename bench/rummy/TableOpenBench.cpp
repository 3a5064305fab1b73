// Opening a table on the whole app: from the result's "next game" (the road through the
// matchmaking screen) to the dealt table, every frame timed on its own. Frames on that road are
// paced at 60 per second of real time, as a window gives them, so work handed to workers has the
// time it would have on a phone. Counters: the worst single frame of the road, the mean frame,
// and the worst frame of start-up up to its first scene (a new player's first table).
// Targets: the road's worst frame under 16.7 ms headless and under 33 ms drawn at 450 x 1000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "../support/BenchTable.h"
#include "game/data/UserCacheData.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/lobby/GameResultRoad.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/GameRuntime.h"

namespace {

using namespace quillo;
using namespace quillo::bench;

bool Dealt(const engine::Handle<GameRuntime>& old) {
    GameRuntime* now = GameRuntime::Instance();
    return now && !old && now->HasStarted() &&
           now->actionQueue().HeadType() == GameActionType::CatchAndDrop;
}

void PlayToBoard(BenchApp& app) {
    for (int f = 0; f < 60 * 900 && !BoardOpen(); ++f) app.Host().Step(kFrame);
    for (int f = 0; f < 30; ++f) app.Host().Step(kFrame);  // the board lays out the hands
}

void OpenTables(benchmark::State& state, bool draw) {
    BenchApp app(draw, true);
    const double startupWorst = app.WorstFrame();
    FrameTimes road;
    int players = 2;
    for (auto _ : state) {
        PlayToBoard(app);
        auto args = std::make_shared<GameBoardLauncherArgs>();
        args->gameMode = GameMode::Level;
        args->playerNumber = players;
        args->stake = 1000;
        players = 2 + (players - 1) % 4;
        engine::Handle<GameRuntime> old(GameRuntime::Instance());
        GameResultRoad::ToTableThroughMatchmaking(args);
        auto slot = Clock::now();
        for (int f = 0; f < 60 * 30 && !Dealt(old); ++f) {
            road.Add(app.TimedStep());
            slot += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(slot);
        }
    }
    state.counters["road_worst_frame_ms"] = road.WorstMs();
    state.counters["road_mean_frame_ms"] = road.MeanMs();
    state.counters["startup_worst_frame_ms"] = startupWorst * 1000;
}

void BM_TableOpenHeadless(benchmark::State& state) {
    OpenTables(state, false);
}
void BM_TableOpenDrawn(benchmark::State& state) {
    OpenTables(state, true);
}

BENCHMARK(BM_TableOpenHeadless)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableOpenDrawn)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
