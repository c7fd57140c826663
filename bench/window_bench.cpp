// Frames per second of the window backend at 1280 x 720. Run it under xvfb-run with
// LIBGL_ALWAYS_SOFTWARE=1 for the software figure.
//
// BM_RealCity is the game itself: map 1 with the player's kite up on its line and the bots flying,
// every component running, at the graphics page's first-run settings and then at each quality level
// applied on its own. Each frame (game tick + 3D + UI + present) is timed; the median frame, its
// share of the 16.7 ms frame of 60 Hz and the frames per second it gives are reported, with the
// processor time the whole process spent per frame (its own thread and the software rasteriser's):
// the frame rate depends on what else the machine runs, the processor time much less.
//
// BM_CityFrame is a synthetic city-like scene: a few hundred textured buildings, a shadow-casting
// sun, kites with bent blend shapes, their lines and a trail, and a HUD with bars and labels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench/CityFlight.h"

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Flies a kite in a figure of eight and bows it, so lines, trail and blend shapes change every frame.
class Flyer : public Behaviour {
public:
    Vector3 anchor;
    LineRenderer* line = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    float phase = 0;
    void update() override {
        const float t = static_cast<float>(Time::time()) + phase;
        const Vector3 p = anchor + Vector3{std::sin(t) * 12, 40 + std::sin(2 * t) * 4, 30};
        transform().setPosition(p);
        if (skin) skin->setBlendShapeWeight(0, 50 + 50 * std::sin(t * 3));
        if (line) {
            const int n = line->positionCount();
            for (int i = 0; i < n; ++i) {
                const float k = static_cast<float>(i) / static_cast<float>(n - 1);
                Vector3 q = anchor + (p - anchor) * k;
                q.y -= std::sin(k * 3.14159f) * 3;  // the line sags
                line->setPosition(i, q);
            }
        }
    }
};

void buildCity(Scene& s) {
    GameObject& cam = s.create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 30, -60});
    cam.transform().setRotation(Quaternion::Euler(12, 0, 0));
    cam.addComponent<Camera>().setFarClipPlane(600);
    GameObject& sun = s.create("Sun");
    sun.transform().setRotation(Quaternion::Euler(50, -30, 0));
    sun.addComponent<Light>(LightType::Directional).setShadows(LightShadows::Soft);
    RenderSettings::setFog(true);
    RenderSettings::setFogDensity(0.004f);
    RenderSettings::setFogColor({0.7f, 0.8f, 0.9f, 1});
    RenderSettings::setAmbientLight({0.35f, 0.35f, 0.4f, 1});

    GameObject& ground = s.create("Ground");
    ground.transform().setPosition({0, -0.5f, 150});
    ground.transform().setLocalScale({600, 1, 600});
    auto groundMat = Material::create("Asphalt", {0.5f, 0.5f, 0.5f, 1});
    groundMat->setMainTexture("asphalt");
    groundMat->setMainTextureScale({60, 60});
    ground.addComponent<MeshRenderer>(PrimitiveMesh::Box).setMaterial(groundMat);

    const char* walls[4] = {"brick stripes", "concrete checks", "tiles", "windows dots"};
    MaterialRef mats[4];
    for (int i = 0; i < 4; ++i) {
        mats[i] = Material::create(walls[i], {0.85f, 0.85f, 0.85f, 1});
        mats[i]->setMainTexture(walls[i]);
    }
    for (int i = 0; i < 300; ++i) {
        GameObject& b = s.create("Building");
        const int gx = i % 20, gz = i / 20;
        const float h = 6.0f + static_cast<float>((i * 37) % 23);
        b.transform().setPosition({-190.0f + gx * 20.0f, h * 0.5f, gz * 20.0f});
        b.transform().setLocalScale({12, h, 12});
        b.addComponent<MeshRenderer>(PrimitiveMesh::Box).setMaterial(mats[i % 4]);
    }
    for (int k = 0; k < 10; ++k) {
        GameObject& kite = s.create("Kite");
        kite.transform().setLocalScale({2, 2, 2});
        auto& skin = kite.addComponent<SkinnedMeshRenderer>(PrimitiveMesh::Kite, 2);
        auto m = Material::create("Kite", Color::white());
        m->setMainTexture(k % 2 ? "kite red stripes" : "kite blue checks");
        skin.setMaterial(m);
        auto& trail = kite.addComponent<TrailRenderer>();
        trail.setTime(1.5f);
        trail.setWidth(0.4f);
        GameObject& lineObj = s.create("Line");
        auto& line = lineObj.addComponent<LineRenderer>();
        line.setPositionCount(24);
        line.setWidth(0.04f);
        line.setColors(Color::white(), Color::white());
        auto& f = kite.addComponent<Flyer>();
        f.anchor = {-60.0f + k * 13.0f, 1, 0};
        f.line = &line;
        f.skin = &skin;
        f.phase = static_cast<float>(k);
    }

    GameObject& hud = s.create("HUD");
    hud.addComponent<ui::Canvas>();
    for (int i = 0; i < 16; ++i) {
        GameObject& g = s.create("Icon", &hud);
        auto& img = g.addComponent<ui::Image>();
        img.setSprite(ui::Sprite(i % 2 ? "Button Reel" : "Bar"));
        img.setColor({0.9f, 0.6f + 0.02f * i, 0.2f, 0.9f});
        if (i % 4 == 0) {
            img.type = ui::Image::Type::Filled;
            img.fillMethod = ui::Image::FillMethod::Radial360;
            img.setFillAmount(0.7f);
        }
        auto& r = *g.getComponent<ui::RectTransform>();
        r.setAnchors({0, 1}, {0, 1});
        r.setAnchoredPosition({60.0f + 75.0f * i, -50});
        r.setSizeDelta({64, 64});
        GameObject& t = s.create("Label", &hud);
        auto& text = t.addComponent<ui::Text>();
        text.setText(i % 2 ? "Linha: 100%" : "Pipa Ação");
        text.setFontSize(13);
        text.setAlignment(ui::TextAnchor::UpperCenter);
        t.addComponent<ui::Outline>();
        auto& tr = *t.getComponent<ui::RectTransform>();
        tr.setAnchors({0, 1}, {0, 1});
        tr.setAnchoredPosition({60.0f + 75.0f * i, -100});
        tr.setSizeDelta({72, 30});
    }
}

void BM_CityFrame(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
    const int aa = static_cast<int>(state.range(1));
    const auto dir = std::filesystem::temp_directory_path() / "kitecity-window-bench";
    std::filesystem::create_directories(dir);
    Prefs::open(dir);
    sdl::SdlBackendOptions o;
    o.vsync = false;  // measure what the renderer can do, not the display rate
    o.audio = false;
    o.keepFrames = std::getenv("KITECITY_BENCH_SCREENSHOT") != nullptr;  // as the game: only to take the picture
    std::string err;
    auto backend = sdl::SdlBackend::create(o, err);
    if (!backend) {
        state.SkipWithError(err.c_str());
        Prefs::close();
        return;
    }
    sdl::SdlBackend* sdl = backend.get();
    {
        Runtime rt(std::move(backend));
        buildCity(rt.scene());
        QualitySettings::setShadows(shadows ? ShadowQuality::All : ShadowQuality::Disable);
        QualitySettings::setAntiAliasing(aa);
        for (int i = 0; i < 5; ++i) rt.tick(1.0f / 60.0f);  // warm: textures, atlas, buffers
        const auto t0 = std::chrono::steady_clock::now();
        for (auto _ : state) rt.tick(1.0f / 60.0f);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        // The share of the 16.7 ms frame of 60 Hz that the mean frame takes.
        state.counters["budget_%"] = 100 * us / static_cast<double>(state.iterations()) / bench::kBudgetUs;
        state.counters["draws"] = sdl->drawCalls();
        if (const char* shot = std::getenv("KITECITY_BENCH_SCREENSHOT")) sdl->saveScreenshot(shot, err);
    }
    RenderSettings::reset();
    QualitySettings::reset();
    Prefs::close();
}

// The graphics page's first-run values (quality 3, 4x anti-aliasing, hard shadows to 24 m with
// scene shadows off, high shadow resolution, fog on), as the page applies them.
void firstRunGraphics() {
    QualitySettings::setQualityLevel(3);
    QualitySettings::setAntiAliasing(4);
    QualitySettings::setShadows(ShadowQuality::HardOnly);
    QualitySettings::setShadowDistance(24);
    QualitySettings::setShadowResolution(ShadowResolution::High);
}

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// One window and one session for every case: the set-up runs without drawing (a second at the start
// on foot, then 35 s of game time to get the kites up), and each benchmark case changes the settings
// and times frames of the same session.
struct RealCity {
    bench::Fresh fresh;
    sdl::SdlBackend* sdl = nullptr;
    std::unique_ptr<Runtime> rt;
    std::string error;
    RealCity() {
        sdl::SdlBackendOptions o;
        o.vsync = false;
        o.audio = false;
    o.keepFrames = std::getenv("KITECITY_BENCH_SCREENSHOT") != nullptr;  // as the game: only to take the picture
        auto backend = sdl::SdlBackend::create(o, error);
        if (!backend) return;
        sdl = backend.get();
        sdl->setDrawing(false);
        rt = std::make_unique<Runtime>(std::move(backend));
        if (!bench::standInFirstCity(*rt)) error = "the player is not on foot at the start";
        sdl->setDrawing(true);
    }
    // Into the air, once, after the cases on foot.
    bool fly() {
        if (!flown && error.empty()) {
            flown = true;
            sdl->setDrawing(false);
            if (!bench::flyFromTheStart(*rt)) error = "the kite did not fly";
            sdl->setDrawing(true);
        }
        return error.empty();
    }
    bool flown = false;
    // Made on first use and closed before exit, while the services its scene used are still alive
    // (a static of its own would outlive some of them).
    static std::unique_ptr<RealCity>& held() {
        static std::unique_ptr<RealCity> city;
        return city;
    }
    static RealCity& get() {
        if (!held()) held() = std::make_unique<RealCity>();
        return *held();
    }
};

// Argument: -2 the first-run settings on foot at the start, the street and its buildings in view;
// -1 the first-run settings in flight, the camera looking up at the kite (sky, kites and lines, the
// roofs at the bottom edge or out of view); 0..5 that quality level alone, in flight.
void BM_RealCity(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    RealCity& city = RealCity::get();
    if (city.rt && level >= -1) city.fly();
    if (!city.rt || !city.error.empty()) {
        state.SkipWithError(city.error.c_str());
        return;
    }
    Runtime& rt = *city.rt;
    // The window stays 1280 x 720 whatever resolution the graphics page asks for (a desktop window).
    auto settle = [&] {
        if (level < 0) {  // -2 and -1
            firstRunGraphics();
        } else {
            QualitySettings::setQualityLevel(level == 0 ? 1 : 0);
            QualitySettings::setQualityLevel(level);
        }
        Screen::setResolution(1280, 720, false);
    };
    settle();
    for (int i = 0; i < 20; ++i) {
        rt.tick(bench::kFrame);
        settle();
    }
    std::vector<double> us;
    us.reserve(4096);
    const double cpu0 = processCpuMs();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.tick(bench::kFrame);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        settle();
    }
    const double cpuPerFrame = (processCpuMs() - cpu0) / static_cast<double>(us.size());
    std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(us.size() / 2), us.end());
    const double med = us[us.size() / 2];
    state.counters["median_ms"] = med / 1000;
    // Processor time of the whole process (game, driver and the software rasteriser's threads) per
    // frame: the work a frame takes, whatever else the machine runs meanwhile.
    state.counters["cpu_ms"] = cpuPerFrame;
    state.counters["fps"] = 1e6 / med;
    state.counters["budget_%"] = 100 * med / bench::kBudgetUs;
    state.counters["draws"] = city.sdl->drawCalls();
    state.counters["bots_flying"] = bench::botsFlying();
    state.counters["width"] = city.sdl->width();
    if (const char* shot = std::getenv("KITECITY_BENCH_SCREENSHOT")) {
        std::string err;
        city.sdl->saveScreenshot(std::string(shot) + "-q" + std::to_string(level) + ".png", err);
    }
}

}  // namespace


// (shadows on/off, MSAA samples)
BENCHMARK(BM_CityFrame)->Args({1, 2})->Args({1, 0})->Args({0, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The real city last: its window and flight stay open to the end of the run.
BENCHMARK(BM_RealCity)->DenseRange(-2, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RealCity::held().reset();
    return 0;
}
