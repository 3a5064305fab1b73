// The robot's move on its largest search: a 3 x 3 board with 7 empty cells, robot to move, over
// every such position (one mark each). Each run reports the mean per move and the slowest
// position's time; the target is below 2 ms at worst, an eighth of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/tictactoe/model/Ttt3Ai.h"

namespace {

std::vector<quillo::TttModel> Positions() {
    std::vector<quillo::TttModel> positions;
    for (int robot = 0; robot < 9; ++robot) {
        for (int human = 0; human < 9; ++human) {
            if (human == robot) continue;
            quillo::TttModel model({3, 3, true});
            model.NewBoard();
            model.board[robot] = 2;
            model.board[human] = 1;
            model.emptyCount = 7;
            model.currentPlayer = quillo::TttPlayer::Player2;
            positions.push_back(model);
        }
    }
    return positions;
}

void BM_RobotMoveSevenEmpty(benchmark::State& state) {
    std::vector<quillo::TttModel> positions = Positions();
    quillo::Ttt3Ai ai([](int lo, int) { return lo; });
    ai.randomMovePercent = 0;
    double worst = 0;
    double total = 0;
    std::size_t moves = 0;
    for (auto _ : state) {
        for (quillo::TttModel& model : positions) {
            const auto began = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ai.ChooseMove(model));
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - began;
            worst = std::max(worst, took.count());
            total += took.count();
            ++moves;
        }
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["worst_us"] = worst;
    state.counters["mean_us"] = moves ? total / static_cast<double>(moves) : 0;
}
BENCHMARK(BM_RobotMoveSevenEmpty)->Unit(benchmark::kMillisecond);

}  // namespace
