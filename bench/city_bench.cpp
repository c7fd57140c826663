// The whole first city, headless: what one 60 Hz frame of the real game costs, how that grows with
// the bots in the air, what it costs to build the scene, and the resident memory of a process holding
// it.
//
// The game rows play map 1 on a fresh store, so at the first-run settings (difficulty 3: the bots
// attack the player's kite), with the random generator seeded; the player's kite is launched through
// the HUD's buttons and relaunched whenever it is lost, as the autoplay does (bench/CityFlight.h).
// After 35 s of play (the bots' kites are up) each frame is timed on its own, and the rows give the
// median and 95th percentile as shares of the 16.7 ms frame, with what happened during the timed
// frames: bots flying (on average and at the fewest), the player's line contests and tangles, and the
// relaunches.
//   city        the game as it is: the ten city bots.
//   quiet       the same with the bots flying but never attacking (a difficulty of 0, which is none
//               of the game's choices): the frame without the fights.
//   40 / 160    the game with 30 / 150 bot copies (scenes::setBotCopies): whole bots of the roster's
//               rows again, standing along the north coast.
// --smoke runs every row a few frames (a check that it all still builds and runs); --only city|quiet|
// 40|160 runs one row (for a profiler).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/CityFlight.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/city/City.h"

namespace {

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

// Times two parts of each frame from inside the runtime: its physics steps and the renderers'
// visibility pass. The runtime calls its modules in the order they were made: Before is made before
// any other, After once the scene has made the physics world and the render module.
struct PhaseClock {
    using Clock = std::chrono::steady_clock;
    Clock::time_point physicsStart, visibilityStart;
    double physicsUs = 0, visibilityUs = 0;  // of the current frame
};
PhaseClock gClock;

struct Before : engine::RuntimeModule {
    explicit Before(engine::Runtime&) {}
    void physicsStep(float) override { gClock.physicsStart = PhaseClock::Clock::now(); }
    void visibility() override { gClock.visibilityStart = PhaseClock::Clock::now(); }
};
struct After : engine::RuntimeModule {
    explicit After(engine::Runtime&) {}
    void physicsStep(float) override {
        gClock.physicsUs += std::chrono::duration<double, std::micro>(PhaseClock::Clock::now() - gClock.physicsStart).count();
    }
    void visibility() override {
        gClock.visibilityUs +=
            std::chrono::duration<double, std::micro>(PhaseClock::Clock::now() - gClock.visibilityStart).count();
    }
};

struct Row {
    std::string name;
    int bots = 0;
    std::vector<double> us, physicsUs, visibilityUs;
    double flying = 0;
    int fewestFlying = 0;
    int contests = 0, tangles = 0, relaunches = 0;
    std::size_t objects = 0, colliders = 0;
    double med() const { return percentile(us, 0.5); }
    double p95() const { return percentile(us, 0.95); }
    static double meanOf(const std::vector<double>& v) {
        double s = 0;
        for (double u : v) s += u;
        return v.empty() ? 0 : s / static_cast<double>(v.size());
    }
    double mean() const { return meanOf(us); }
};

Row play(const std::string& name, int copies, bool quiet, float warm, int frames) {
    bench::Fresh fresh;
    scenes::setBotCopies(copies);
    Row row;
    row.name = name;
    row.bots = 10 + copies;
    {
        engine::Runtime rt;
        rt.module<Before>();
        bench::Pilot pilot;
        bench::FightCount fight;
        rt.loadSceneNow("DedaW01");
        rt.module<After>();
        const auto frame = [&] {
            pilot.frame(rt.scene());
            gClock.physicsUs = gClock.visibilityUs = 0;
            const auto t0 = std::chrono::steady_clock::now();
            rt.tick(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            fight.frame(rt.scene());
            return std::chrono::duration<double, std::micro>(t1 - t0).count();
        };
        // The gameplay page sets the stored difficulty in the second frame.
        frame();
        frame();
        if (quiet) Menu::dif = 0;
        for (int i = 0, n = static_cast<int>(warm * 60); i < n; ++i) frame();
        const auto controls = bench::cityBotControls(rt.scene());
        const int contests0 = fight.contests(), tangles0 = fight.tangles(), relaunches0 = pilot.relaunches();
        row.us.reserve(static_cast<std::size_t>(frames));
        long flying = 0;
        row.fewestFlying = row.bots;
        for (int i = 0; i < frames; ++i) {
            row.us.push_back(frame());
            row.physicsUs.push_back(gClock.physicsUs);
            row.visibilityUs.push_back(gClock.visibilityUs);
            const int up = bench::rigsFlying(controls);
            flying += up;
            row.fewestFlying = std::min(row.fewestFlying, up);
        }
        row.flying = static_cast<double>(flying) / static_cast<double>(frames);
        row.contests = fight.contests() - contests0;
        row.tangles = fight.tangles() - tangles0;
        row.relaunches = pilot.relaunches() - relaunches0;
        row.objects = rt.scene().objects().size();
        row.colliders = rt.module<engine::PhysicsWorld>().colliderCount();
    }
    scenes::setBotCopies(0);
    return row;
}

struct Build {
    std::vector<double> ms;
    std::size_t objects = 0;
    double rss = 0;
};

Build build(const char* scene, int times) {
    bench::Fresh fresh;
    engine::Runtime rt;
    Build b;
    for (int i = 0; i < times; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.loadSceneNow(scene);
        const auto t1 = std::chrono::steady_clock::now();
        b.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    b.objects = rt.scene().objects().size();
    b.rss = residentMb();
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchArgs args;
    if (!bench::parseArgs(argc, argv, "city_bench [--smoke] [--only city|quiet|40|160]", false, args)) return 2;
    const bool smoke = args.smoke;
    const std::string& only = args.only;
    const float warm = smoke ? 2 : 35;
    const int frames = smoke ? 60 : 6000;
    std::vector<Row> rows;
    const auto want = [&](const char* name) { return only.empty() || only == name; };
    if (want("city")) rows.push_back(play("city", 0, false, warm, frames));
    if (want("quiet")) rows.push_back(play("quiet", 0, true, warm, frames));
    if (want("40")) rows.push_back(play("40 bots", 30, false, warm, frames));
    if (want("160")) rows.push_back(play("160 bots", 150, false, warm, frames));

    auto share = [](double us) { return 100 * us / kBudgetUs; };
    std::printf("One 60 Hz frame of map 1, %d frames after %.0f s of play (share of the 16.7 ms frame):\n", frames,
                static_cast<double>(warm));
    std::printf("%-9s %9s %8s | %8s %7s | %8s %7s | %8s | %13s %8s %7s %10s\n", "row", "objects", "colliders",
                "median", "share", "p95", "share", "mean", "bots flying", "contests", "tangles", "relaunches");
    for (const Row& r : rows)
        std::printf("%-9s %9zu %8zu | %5.0f us %6.2f%% | %5.0f us %6.2f%% | %5.0f us | %5.1f of %3d %3d | %8d %7d %10d\n",
                    r.name.c_str(), r.objects, r.colliders, r.med(), share(r.med()), r.p95(), share(r.p95()), r.mean(),
                    r.flying, r.bots, r.fewestFlying, r.contests, r.tangles, r.relaunches);
    std::printf("(bots flying: on average over the timed frames, and at the fewest)\n");
    std::printf("\nWhere the mean frame goes: the physics steps (50 a second), the renderers' visibility, and the rest "
                "(the game's components, sequences, UI):\n");
    for (const Row& r : rows) {
        const double ph = Row::meanOf(r.physicsUs), vis = Row::meanOf(r.visibilityUs);
        std::printf("%-9s mean %5.0f us = physics %5.0f us (%4.1f%%) + visibility %5.0f us (%4.1f%%) + the rest %5.0f us (%4.1f%%)\n",
                    r.name.c_str(), r.mean(), ph, 100 * ph / r.mean(), vis, 100 * vis / r.mean(), r.mean() - ph - vis,
                    100 * (r.mean() - ph - vis) / r.mean());
    }
    if (!only.empty()) return 0;
    const Row& ten = rows[0];
    const Row& forty = rows[2];
    const Row& oneSixty = rows[3];
    std::printf("\nGrowth of the frame per 4x bots (4.00 is linear; the frame also holds what does not grow):\n");
    std::printf("10 -> 40 bots: median x%.2f, mean x%.2f; 40 -> 160 bots: median x%.2f, mean x%.2f\n",
                forty.med() / ten.med(), forty.mean() / ten.mean(), oneSixty.med() / forty.med(),
                oneSixty.mean() / forty.mean());
    std::printf("Per bot added: 10 -> 40 %.1f us, 40 -> 160 %.1f us of the median frame\n",
                (forty.med() - ten.med()) / 30, (oneSixty.med() - forty.med()) / 120);

    const int times = smoke ? 2 : 20;
    const Build map1 = build("DedaW01", times), map2 = build("DedaStage02", times);
    std::printf("\nScene build (median of %d): map 1 %.1f ms (%.2f frames), map 2 %.1f ms (%.2f frames); %zu / %zu objects; "
                "resident memory %.0f / %.0f MB\n",
                times, percentile(map1.ms, 0.5), percentile(map1.ms, 0.5) * 1000 / kBudgetUs, percentile(map2.ms, 0.5),
                percentile(map2.ms, 0.5) * 1000 / kBudgetUs, map1.objects, map2.objects, map1.rss, map2.rss);
    return 0;
}
