// The autoplay as the soak run uses it: it plays the city through the HUD, its summary depends only
// on the seed, and its health gate notices errors, NaN transforms and a store that does not read back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "TestWorld.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

#include "app/Autoplay.h"

namespace {

app::AutoplaySummary play(const char* scene, std::uint64_t seed, int frames) {
    TestWorld w(seed);
    EXPECT_TRUE(w.loadScene(scene));
    app::Autoplay a(seed);
    for (int f = 0; f < frames; ++f) {
        a.act(w.scene());
        w.runtime().tick(1.0f / 60.0f);
        a.observe(w.scene());
    }
    return a.summary();
}

std::string text(const app::AutoplaySummary& s) {
    std::ostringstream o;
    s.print(o);
    return o.str();
}

}  // namespace

TEST(Autoplay, SameSeedSameSummaryAndTheKiteFights) {
    const app::AutoplaySummary a = play("DedaW01", 7, 60 * 60);
    const app::AutoplaySummary b = play("DedaW01", 7, 60 * 60);
    EXPECT_EQ(text(a), text(b));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.healthy()) << text(a);
    // It got through the inventory into the air and let the line out far enough to meet the bots.
    EXPECT_GE(a.launches, 1) << text(a);
    // ... and steered into the bots: some line or tail met the player's line.
    EXPECT_GE(a.contestsWon + a.contestsLost + a.tanglesWon + a.tanglesLost + a.tanglesOpen + a.tailCuts + a.catches, 1)
        << text(a);
    EXPECT_EQ(a.frames, 60 * 60);
    EXPECT_NEAR(a.seconds, 60.0, 0.05);
    // The line's own counters count every touching segment: each result of the summary is at
    // least one of them, every one of them paid its 10 experience, and the line wore at most once
    // per result won.
    EXPECT_GE(a.lineWins, a.contestsWon + a.tanglesWon) << text(a);
    EXPECT_GE(a.lineLosses, a.contestsLost + a.tanglesLost) << text(a);
    EXPECT_EQ(a.xpFromWins, 10 * a.lineWins) << text(a);
    EXPECT_GE(a.xpEarned, a.xpFromWins) << text(a);
    EXPECT_LE(a.wears, a.contestsWon + a.tanglesWon) << text(a);
}

TEST(Autoplay, SecondMapPlaysToo) {
    const app::AutoplaySummary s = play("DedaStage02", 3, 30 * 60);
    EXPECT_TRUE(s.healthy()) << text(s);
    EXPECT_GE(s.launches, 1) << text(s);
    EXPECT_EQ(s.scene, "DedaStage02");
}

// A scene without any of the HUD's controls: every behaviour skips, nothing is counted.
TEST(Autoplay, SkipsWhatTheSceneDoesNotHave) {
    TestWorld w(1);
    w.create("Lonely");
    w.awake();
    app::Autoplay a(1);
    for (int f = 0; f < 600; ++f) {
        a.act(w.scene());
        w.runtime().tick(1.0f / 60.0f);
        a.observe(w.scene());
    }
    const app::AutoplaySummary& s = a.summary();
    EXPECT_TRUE(s.healthy()) << text(s);
    EXPECT_EQ(s.launches + s.pauses + s.contestsWon + s.contestsLost + s.saves + s.travels, 0) << text(s);
}

TEST(Autoplay, HealthGateCountsErrorsAndNaN) {
    TestWorld w(1);
    engine::GameObject& g = w.create("Drifter");
    w.awake();
    engine::LogCapture quiet;  // the autoplay forwards to it, so the test output stays clean
    app::Autoplay a(1);
    a.act(w.scene());
    w.runtime().tick(1.0f / 60.0f);
    a.observe(w.scene());
    EXPECT_TRUE(a.summary().healthy());

    engine::Log::error("something broke");
    g.transform().setLocalPosition(engine::Vector3{std::numeric_limits<float>::quiet_NaN(), 0, 0});
    a.act(w.scene());
    w.runtime().tick(1.0f / 60.0f);
    a.observe(w.scene());
    EXPECT_EQ(a.summary().errors, 1);
    EXPECT_EQ(a.summary().nanFrames, 1);
    EXPECT_FALSE(a.summary().healthy());
    EXPECT_TRUE(quiet.contains(engine::LogLevel::Error, "something broke"));
}

// Objects piling up past the effects that may be alive at once, counted from the settled scene.
TEST(Autoplay, HealthGateNoticesObjectsPilingUp) {
    TestWorld w(1);
    w.create("Root");
    w.awake();
    app::Autoplay a(1);
    auto frame = [&] {
        a.act(w.scene());
        w.runtime().tick(1.0f / 60.0f);
        a.observe(w.scene());
    };
    for (int f = 0; f < 25 * 60; ++f) frame();
    ASSERT_GT(a.summary().objectsSettled, 0u);
    for (std::size_t i = 0; i < app::Autoplay::kEffectsAlive; ++i) w.create("Effect");
    frame();
    EXPECT_FALSE(a.summary().objectGrowth);  // a burst of effects is allowed
    w.create("OneTooMany");
    frame();
    EXPECT_TRUE(a.summary().objectGrowth);
    EXPECT_FALSE(a.summary().healthy());
}

TEST(Autoplay, StoreCheckReopensTheStore) {
    TestWorld w(1);
    const std::string dir = (w.dataDir() / "store").string();
    app::AutoplaySummary s;
    s.xp = 30;
    s.level = 1;
    std::string why;
    EXPECT_FALSE(app::checkStore(dir, s, why));  // nothing written yet

    engine::Prefs::close();
    engine::Prefs::open(dir);
    engine::Prefs::setInt("xp", 30);
    engine::Prefs::setInt("level", 1);
    engine::Prefs::close();
    EXPECT_TRUE(app::checkStore(dir, s, why)) << why;

    s.xp = 31;  // the run ended with progress the store does not hold
    EXPECT_FALSE(app::checkStore(dir, s, why));

    // A damaged file the run found at its start and kept aside is not a failure of the run.
    s.xp = 30;
    const std::filesystem::path kept = std::filesystem::path(dir) / "prefs.bad.20250101-000000.000000";
    std::ofstream(kept) << "garbage\n";
    EXPECT_TRUE(app::checkStore(dir, s, why)) << why;

    // A damaged store the run wrote is; the check leaves it where it is.
    std::ofstream(std::filesystem::path(dir) / "prefs.txt") << "garbage\n";
    EXPECT_FALSE(app::checkStore(dir, s, why));
    EXPECT_NE(why.find("does not read back"), std::string::npos) << why;
    std::ofstream(std::filesystem::path(dir) / "prefs.txt") << "kitecity-prefs 1\ni xp 30\ni level 1\nbroken line\n";
    EXPECT_FALSE(app::checkStore(dir, s, why)) << "a skipped line is damage too";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "prefs.txt"));
    engine::Prefs::open(w.dataDir());  // TestWorld closes the store it opened
}

// On foot it walks with the move stick up to another flyer, takes the challenge that shows and flies
// the duel against the opponent wearing that flyer's look.
TEST(Autoplay, WalksUpToAFlyerAndFliesADuel) {
    const app::AutoplaySummary s = play("DedaW01", 3, 150 * 60);
    EXPECT_TRUE(s.healthy()) << text(s);
    EXPECT_GE(s.duels, 1) << text(s);
}

// A trip on the bicycle early on, then one in the car with its nitro, each through the enter
// buttons, the drive buttons or keys, and the buttons to get off.
TEST(Autoplay, RidesTheBicycleThenDrivesTheCar) {
    const app::AutoplaySummary s = play("DedaW01", 6, 140 * 60);
    EXPECT_TRUE(s.healthy()) << text(s);
    EXPECT_GE(s.rides, 1) << text(s);
    EXPECT_GE(s.drives, 1) << text(s);
    EXPECT_GE(s.nitroBurns, 1) << text(s);
}
