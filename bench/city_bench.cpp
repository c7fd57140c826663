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

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/ScriptTarget.h"
#include "engine/core/Time.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/shared/Board.h"
#include "game/shared/PlayerMode.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetUs = 1e6 / 60.0;

double residentMb() {
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A fresh store and board, and the scenes registered, for each benchmark.
struct Fresh {
    std::filesystem::path dir;
    engine::LogCapture quiet;
    Fresh() {
        dir = std::filesystem::temp_directory_path() / ("kitecity-bench-" + std::to_string(std::random_device{}()));
        engine::Prefs::open(dir);
        engine::Random::seed(1);
        engine::Keyboard::reset();
        engine::Time::setTimeScale(1);
        resetBoard();
        scenes::registerAll();
    }
    ~Fresh() {
        engine::Prefs::close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

bool control(engine::Scene& s, const char* path, bool press) {
    engine::ScriptTarget* t = engine::Script::findTarget(s, path);
    return t && (press ? t->scriptPress() : t->scriptDown());
}

void run(engine::Runtime& rt, float seconds) {
    const int n = static_cast<int>(seconds * 60);
    for (int i = 0; i < n; ++i) rt.tick(kFrame);
}

int botsFlying() {
    int n = 0;
    for (int id = 1; id <= 10; ++id) n += bb(id).ativo == 1 && bb(id).deda == 1;
    return n;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

void BM_CityFrame(benchmark::State& state) {
    Fresh fresh;
    // A saved difficulty of 0: the bots fly but never attack, so no contest ends the player's flight
    // halfway through the measurement and every run times the same frames.
    engine::Prefs::setInt("defGp", 1);
    engine::Prefs::setInt("dif", 0);
    engine::Runtime rt;
    rt.loadSceneNow("DedaW01");
    // Into the air as a player would: the kite button, the launch button, then let the line out.
    run(rt, 1);
    control(rt.scene(), "@MovPlayer::InventOn", true);
    run(rt, 0.3f);
    control(rt.scene(), "@Invent::InvReady", true);
    run(rt, 0.5f);
    control(rt.scene(), "@Eixo::vaiOn", false);
    run(rt, 12);
    if (auto* t = engine::Script::findTarget(rt.scene(), "@Eixo::vaiOff")) t->scriptUp();
    // The bots get their kites up and their lines out.
    run(rt, 20);
    if (MovPlayer::movAct != PlayerMode::Kite || Eixo::ativo != 1) state.SkipWithError("the kite did not fly");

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
