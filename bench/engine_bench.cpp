// The cost of one frame of the engine core: 2,000 objects with one behaviour each and 200 sequences
// waiting and resuming. Each frame is timed on its own; the median and 95th percentile are reported
// in microseconds and as shares of the 16.7 ms frame of 60 Hz.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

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
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.tick(1.0f / 60.0f);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    auto at = [&](double p) {
        const auto k = static_cast<std::size_t>(p * static_cast<double>(us.size() - 1));
        std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(k), us.end());
        return us[k];
    };
    const double med = at(0.5), p95 = at(0.95);
    constexpr double kFrameUs = 1e6 / 60.0;
    state.counters["median_us"] = med;
    state.counters["median_frame_%"] = 100 * med / kFrameUs;
    state.counters["p95_us"] = p95;
    state.counters["p95_frame_%"] = 100 * p95 / kFrameUs;
    state.counters["behaviours"] = double(rt.behaviourCount());
    state.counters["sequences"] = double(rt.sequenceCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
