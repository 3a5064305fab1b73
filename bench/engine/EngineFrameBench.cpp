// One headless frame of a scene the size of a busy screen: 2,000 nodes, 500 components with an
// Update, 200 live tweens. Target: 0.5 ms per frame or less.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Tween.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override {
        auto& rect = Rect();
        rect.localEulerAngles.z += 90 * GetHost().GetTime().DeltaTime();
        ++ticks;
    }
    long ticks = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Host host;
    std::vector<engine::Node*> nodes;
    nodes.reserve(2000);
    // 20 panels of 9 rows of 10 cells, rows and panels included: 2,000 nodes.
    for (int p = 0; p < 20; ++p) {
        engine::Node* panel = host.Root().AddChild("Panel");
        nodes.push_back(panel);
        for (int r = 0; r < 9; ++r) {
            engine::Node* row = panel->AddChild("Row");
            nodes.push_back(row);
            for (int c = 0; c < 10; ++c) nodes.push_back(row->AddChild("Cell"));
        }
    }
    for (int i = 0; i < 500; ++i) nodes[(i * 4) % nodes.size()]->AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) {
        engine::Node& target = *nodes[(i * 7 + 1) % nodes.size()];
        if (i % 2 == 0) {
            engine::DoLocalMoveX(target, 100, 1.5f).SetLoops(-1).SetLink(target);
        } else {
            engine::Sequence seq = engine::NewSequence();
            seq.Append(engine::DoScale(target, 1.2f, 0.3f))
                .Append(engine::DoScale(target, 1.0f, 0.3f))
                .AppendCallback([] {});
            seq.SetLoops(-1).SetLink(target);
        }
    }
    host.Step(1.0 / 60);  // starts everything

    for (auto _ : state) host.Step(1.0 / 60);

    state.counters["nodes"] = static_cast<double>(nodes.size());
    state.counters["updating"] = host.UpdatingCount();
    state.counters["tweens"] = host.Tweens().ActiveCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
