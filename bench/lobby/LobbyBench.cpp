// The lobby on the whole app, headless on the manual clock: the wall time from a won level's
// Next (the lobby asked for with the level start queued) to the level start dialog shown, and
// the time one idle lobby frame takes on the software screen at 450 x 1000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../support/BenchApp.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/GameResultRoad.h"
#include "game/lobby/LobbyScene.h"

namespace {

using namespace quillo;
using namespace quillo::bench;

bool LevelStartShown() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs && dialogs->DialogAlreadyOpened<DlgLevelStart>();
}

bool LobbyIdle() {
    LobbyScene* lobby = LobbyScene::Instance();
    return lobby && lobby->FlowState() == LobbyFlowState::CheckAndAutoPop;
}

void BM_NextToLevelStartHeadless(benchmark::State& state) {
    BenchApp app(false);
    for (auto _ : state) {
        auto args = std::make_shared<LobbySceneArgs>();
        args->afterWin = true;
        args->openLevelStart = true;
        GameResultRoad::ToLobby(std::move(args));
        if (!app.Until(LevelStartShown)) state.SkipWithError("no dialog");
    }
}

void BM_LobbyFrameDrawn(benchmark::State& state) {
    BenchApp app(true);
    WindowManager::Instance()->GoToScene(SceneID::SceneLobby);
    app.Until(LobbyIdle, true);
    app.Until(
        [start = Clock::now()] { return Clock::now() - start > std::chrono::milliseconds(300); });
    for (auto _ : state) app.Host().Step(kFrame);
}

BENCHMARK(BM_NextToLevelStartHeadless)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyFrameDrawn)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
