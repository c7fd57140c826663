// The cost of one frame of the engine core: 2,000 objects with one behaviour each and 200 sequences
// waiting and resuming.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void fixedUpdate() override { angle += 1; }
    void update() override { transform().setLocalEulerAngles({0, angle, 0}); }
};

struct Waiter : Behaviour {
    int laps = 0;
    Sequence Loop() {
        for (;;) {
            co_await wait(0.05f);
            ++laps;
        }
    }
    void start() override { startSequence(Loop()); }
};

void BM_Frame(benchmark::State& state) {
    Runtime rt;
    Scene& s = rt.scene();
    for (int i = 0; i < 2000; ++i) {
        auto& g = s.create("obj");
        g.transform().setPosition({float(i % 50), 21, float(i / 50)});
        if (i < 200)
            g.addComponent<Waiter>();
        else
            g.addComponent<Spinner>();
    }
    rt.flushAwake();
    rt.tick(1.0f / 60.0f);
    for (auto _ : state) rt.tick(1.0f / 60.0f);
    state.counters["behaviours"] = double(rt.behaviourCount());
    state.counters["sequences"] = double(rt.sequenceCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
