// The whole first city, headless: what one 60 Hz frame costs with the player's kite in the air, the
// bots flying on their lines with their tails, and every component of the scene running; what it
// costs to build the scene; and the resident memory of a process holding it.
//
// The frame figures are per frame, not per benchmark iteration average: each frame is timed and the
// median and 95th percentile are reported as counters (microseconds), next to the share of the
// 16.7 ms frame budget they take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/CityFlight.h"

namespace {

using bench::botsFlying;
using bench::Fresh;
using bench::kBudgetUs;
using bench::kFrame;

double residentMb() {
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

void BM_CityFrame(benchmark::State& state) {
    Fresh fresh;
    engine::Runtime rt;
    if (!bench::flyInFirstCity(rt)) state.SkipWithError("the kite did not fly");

    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.tick(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const double med = percentile(us, 0.5), p95 = percentile(us, 0.95);
    state.counters["median_us"] = med;
    state.counters["p95_us"] = p95;
    state.counters["median_budget_%"] = 100 * med / kBudgetUs;
    state.counters["p95_budget_%"] = 100 * p95 / kBudgetUs;
    state.counters["bots_flying"] = botsFlying();
    state.counters["objects"] = static_cast<double>(rt.scene().objects().size());
    state.counters["rss_MB"] = residentMb();
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_CityBuild(benchmark::State& state) {
    Fresh fresh;
    engine::Runtime rt;
    for (auto _ : state) {
        rt.loadSceneNow("DedaW01");
        benchmark::ClobberMemory();
    }
    state.counters["rss_MB"] = residentMb();
    state.counters["objects"] = static_cast<double>(rt.scene().objects().size());
}
BENCHMARK(BM_CityBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CityBuildMap2(benchmark::State& state) {
    Fresh fresh;
    engine::Runtime rt;
    for (auto _ : state) {
        rt.loadSceneNow("DedaStage02");
        benchmark::ClobberMemory();
    }
    state.counters["rss_MB"] = residentMb();
}
BENCHMARK(BM_CityBuildMap2)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
