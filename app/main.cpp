// kitecity: the game's executable. With a window, each frame advances by the real time the last one
// took (paced by the display's vsync). With --headless it runs the same frame loop with no window, at
// a fixed 60 Hz frame and as fast as it can; so does a --screenshot run, so that its picture depends
// only on the game time asked for.
#include <chrono>
#include <cmath>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Window.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Dump.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "game/shared/Board.h"
#include "scenes/Scenes.h"

namespace {

int run(const app::Options& o) {
    scenes::registerAll();
    engine::Platform::setEditor(o.dev);
    // Money follows the user's monetary locale.
    engine::Locale::set("");
    // Account settings come from the command line or the environment; they are never logged.
    if (!o.adAppKey.empty()) engine::AdSettings::setAppKey(o.adAppKey);
    if (!o.adBannerId.empty()) engine::AdSettings::setBannerId(o.adBannerId);
    if (!o.adInterstitialId.empty()) engine::AdSettings::setInterstitialId(o.adInterstitialId);
    engine::Random::seed(o.seeded ? o.seed : static_cast<std::uint64_t>(std::random_device{}()));

    // The autoplay plays through the HUD's controls; a run of it without --seconds lasts ten minutes.
    const std::optional<double> seconds = o.autoplay && !o.seconds ? std::optional<double>(600.0) : o.seconds;
    engine::Script script;
    if (!o.script.empty()) {
        std::string err;
        if (!script.load(o.script, err, seconds.value_or(engine::Script::kMaxTime))) {
            std::cerr << "kitecity: " << o.script << ": " << err << '\n';
            return 2;
        }
    }
    if (o.headless && !o.screenshot.empty()) {
        std::cerr << "kitecity: --screenshot needs the window (drop --headless; on a machine without a display run it under xvfb-run)\n";
        return 2;
    }
    if (!engine::SceneManager::hasScene(o.scene)) {
        std::cerr << "kitecity: unknown scene: " << o.scene << '\n';
        return 2;
    }

    // Progress that cannot be saved is an error at once, not a run whose every save fails; with
    // --no-save the stored progress is played on and nothing is written.
    const std::filesystem::path dir = o.dataDir.empty() ? engine::Prefs::defaultDir() : std::filesystem::path(o.dataDir);
    {
        std::string err;
        if (!engine::Prefs::open(dir, &err, o.noSave ? engine::Prefs::Mode::ReadOnly : engine::Prefs::Mode::ReadWrite)) {
            std::cerr << "kitecity: the progress cannot be saved: " << err << " (--data-dir DIR elsewhere, or --no-save)\n";
            engine::Prefs::close();
            return 2;
        }
    }

    std::unique_ptr<engine::Backend> backend;
    if (!o.headless) {
        std::string err;
        backend = app::makeWindowBackend(o, err);
        if (!backend) {
            std::cerr << "kitecity: " << err << '\n';
            engine::Prefs::close();
            return 2;
        }
    }

    int code = 0;
    std::unique_ptr<app::Autoplay> autoplay;
    if (o.autoplay) autoplay = std::make_unique<app::Autoplay>(o.seed);
    {
        engine::Runtime rt(std::move(backend));
        rt.loadSceneNow(o.scene);
        const float dt = 1.0f / 60.0f;
        const long frames = seconds ? static_cast<long>(std::llround(*seconds * 60.0)) : -1;
        const bool realTime = !rt.backend().isHeadless() && o.screenshot.empty();
        auto last = std::chrono::steady_clock::now();
        double elapsed = 0;
        for (long f = 0; realTime || frames < 0 || f < frames; ++f) {
            if (realTime && seconds && elapsed >= *seconds) break;
            if (!script.runDue(engine::Time::unscaledTime(), rt.scene(), std::cout)) {
                code = 1;
                break;
            }
            float step = dt;
            if (realTime) {
                // The time the previous frame really took (the runtime caps long stalls).
                const auto now = std::chrono::steady_clock::now();
                const float measured = std::chrono::duration<float>(now - last).count();
                last = now;
                if (f > 0 && measured > 0) step = measured;
            }
            if (autoplay) autoplay->act(rt.scene());
            rt.tick(step);
            if (autoplay) autoplay->observe(rt.scene());
            elapsed += step;
            if (o.dump) {
                engine::dumpScene(rt.scene(), std::cout);
                engine::dumpTemplates(rt.scene(), std::cout);
                break;
            }
            if (rt.quitRequested()) break;
            if (frames < 0 && o.headless && !o.script.empty() && script.finished()) break;
        }
        if (code == 0 && !script.runDue(engine::Time::unscaledTime(), rt.scene(), std::cout)) code = 1;
        if (!o.screenshot.empty()) {
            std::string err;
            if (!app::saveScreenshot(rt.backend(), o.screenshot, err)) {
                std::cerr << "kitecity: " << err << '\n';
                code = code ? code : 2;
            }
        }
    }
    engine::Prefs::close();
    if (autoplay) {
        // The summary, then the run's health: no error logged, no NaN, no leak, and a store that
        // reads back.
        const app::AutoplaySummary& sum = autoplay->summary();
        sum.print(std::cout);
        std::string why;
        const bool storeOk = app::checkStore(dir.string(), sum, why);
        if (!storeOk) std::cout << "autoplay: " << why << '\n';
        if (!sum.healthy() || !storeOk) {
            std::cout << "autoplay: FAILED\n";
            code = code ? code : 1;
        }
        autoplay.reset();
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options o;
    std::string err;
    if (!app::parseOptions(args, o, err)) {
        std::cerr << "kitecity: " << err << " (see --help)\n";
        return 2;
    }
    if (o.help) {
        std::cout << app::usage();
        return 0;
    }
    return run(o);
}
