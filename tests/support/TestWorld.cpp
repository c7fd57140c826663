/*
 * Gives a test its own engine runtime and data directory, then drives them by ticking frames and
 * operating controls. Preferences, time, screen settings and the board are program-wide, so the
 * constructor resets them before it builds the runtime, and two worlds should not be alive at
 * once. Time advances only through tick, while controls are looked up in the current scene at each
 * call.
 */
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/ads/AdSettings.h"
#include "engine/ads/LocalAdService.h"
#include "engine/core/ScriptTarget.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Script.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "game/shared/Board.h"
#include "scenes/Scenes.h"
#include "scenes/city/City.h"

TestWorld::TestWorld(std::uint64_t seed) {
    // Seeded once per process and apart from the seed argument, so worlds with equal seeds still
    // get different directories.
    static std::mt19937_64 salt{std::random_device{}()};
    dir_ = std::filesystem::temp_directory_path() / ("kitecity-test-" + std::to_string(salt()));
    std::filesystem::create_directories(dir_);
    engine::Prefs::open(dir_);
    engine::Random::seed(seed);
    engine::Keyboard::reset();
    engine::Time::setTimeScale(1);
    engine::Time::setFixedDeltaTime(0.02f);
    // Program-wide engine state goes back to its start values too.
    engine::Screen::reset();
    engine::QualitySettings::reset();
    engine::RenderSettings::reset();
    engine::AdSettings::reset();
    engine::defaultAds().reset();
    resetBoard();
    // A city loaded directly skips its pre-load tour, whatever an earlier test's boot or start
    // screen chose.
    scenes::setCityTour(false);
    scenes::registerAll();
    rt_ = std::make_unique<engine::Runtime>();
}

TestWorld::~TestWorld() {
    // The runtime goes first, while the store is still open; the store is closed before its
    // directory is deleted. The error code keeps a failed deletion from throwing out of the
    // destructor.
    rt_.reset();
    engine::Prefs::close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    engine::Time::setTimeScale(1);
}

engine::GameObject& TestWorld::create(const std::string& name, engine::GameObject* parent) {
    return scene().create(name, parent);
}

void TestWorld::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) rt_->tick(dt);
}

void TestWorld::seconds(float s, float dt) {
    // Rounds to the nearest whole frame, so 1.5 s at 60 Hz gives 90 even if the division lands
    // just below it.
    int n = static_cast<int>(s / dt + 0.5f);
    frames(n, dt);
}

void TestWorld::steps(int n) {
    for (int i = 0; i < n; ++i) rt_->tick(engine::Time::fixedDeltaTime());
}

bool TestWorld::loadScene(const std::string& name) { return rt_->loadSceneNow(name); }

namespace {
engine::ScriptTarget* target(engine::Scene& s, const std::string& path) {
    auto* t = engine::Script::findTarget(s, path);
    // EXPECT records the failure and still returns null, so callers must check the pointer.
    EXPECT_NE(t, nullptr) << "no control at " << path;
    return t;
}
}  // namespace

void TestWorld::press(const std::string& path) {
    if (auto* t = target(scene(), path)) {
        // A control that is found but refuses the press fails the test too. No frame runs here;
        // the caller ticks afterwards.
        EXPECT_TRUE(t->scriptPress()) << path;
    }
}
void TestWorld::down(const std::string& path) {
    if (auto* t = target(scene(), path)) {
        EXPECT_TRUE(t->scriptDown()) << path;
    }
}
void TestWorld::up(const std::string& path) {
    if (auto* t = target(scene(), path)) {
        EXPECT_TRUE(t->scriptUp()) << path;
    }
}
void TestWorld::drag(const std::string& path, float dx, float dy) {
    if (auto* t = target(scene(), path)) {
        EXPECT_TRUE(t->scriptDrag({dx, dy})) << path;
    }
}
