/*
 * Drives a Menu in a small test world and checks how it loads, credits, shows and stores money,
 * experience and level. All tests but the restart one build an EcoRig, let up to a second pass so
 * that loaded values reach the labels, then change a static such as Menu::xpShow or Menu::bonus
 * and step time past the toast or the bonus panel. Results are read from three places, the Menu,
 * its labels and Prefs, because the value in memory and the stored one may differ until a save
 * point. The waits sit closely around Menu's own delays, so a changed delay there means working
 * out the waits here again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/session/Menu.h"
#include "game/vehicles/Car.h"

using namespace engine;

namespace {

// The city HUD's Menu with its money labels, toast, bonus panel and level-up banner. The store is
// filled by `store` before the Menu is created (the scene start loads it).
struct EcoRig {
    // Owns the objects that the raw pointers below refer to, so none of them may be used once the
    // rig is gone.
    TestWorld w;
    Menu* menu;
    ui::Text *hudMoney, *pauseMoney, *toast, *xpLabel, *lvlLabel, *bannerText;
    GameObject *toastGo, *bonusGo, *bannerGo;

    explicit EcoRig(const std::function<void()>& store = {}) {
        Locale::set("C");
        // Calling an empty std::function throws, so the default argument has to be skipped here.
        if (store) store();
        auto& hud = w.create("HUD");
        auto text = [&](const char* name) { return &w.create(name, &hud).addComponent<ui::Text>(); };
        auto rect = [&](const char* name) { return &ui::ensureRectTransform(w.create(name, &hud)); };
        auto& m = w.create("Menu");
        menu = &m.addComponent<Menu>();
        hudMoney = text("Money");
        pauseMoney = text("PauseMoney");
        toast = text("Toast");
        xpLabel = text("XpLabel");
        lvlLabel = text("LevelLabel");
        // Menu tells these labels apart by position: index 0 is the HUD's money, index 1 the pause
        // pages'. The same goes for the three labels in xpNv on the next line.
        menu->dinHud = {hudMoney, pauseMoney};
        menu->xpNv = {toast, xpLabel, lvlLabel};
        toastGo = &toast->gameObject();
        // The toast, the bonus panel and the banner start hidden, so that a later activeSelf()
        // check proves that Menu showed them.
        toastGo->setActive(false);
        menu->xpGo = toastGo;
        menu->xpRect = &ui::ensureRectTransform(*toastGo);
        bonusGo = &w.create("BonusPanel", &hud);
        bonusGo->setActive(false);
        menu->bonusGo = bonusGo;
        for (std::size_t k = 0; k < 6; ++k) menu->bn[k] = rect(("Coin" + std::to_string(k)).c_str());
        for (std::size_t k = 0; k < 3; ++k) {
            menu->tgt[k] = rect(("CoinTarget" + std::to_string(k)).c_str());
            // The targets stand side by side at x = 0, 100 and 200, all at height 300, well away
            // from the place a coin is expected to return to after a payout.
            menu->tgt[k]->setAnchoredPosition({float(100 * k), 300});
        }
        bannerText = text("BannerText");
        bannerGo = &bannerText->gameObject();
        bannerGo->setActive(false);
        menu->lvlGo = bannerGo;
        menu->lvlTxt = bannerText;
        menu->lvlRect = &ui::ensureRectTransform(*bannerGo);
        // Waking comes last, when every label, panel and rectangle that Menu is to use has been
        // assigned.
        w.awake();
    }
    ~EcoRig() { Locale::set("C"); }

    // Announces experience the way the game does: the amount joins whatever is still pending and
    // the toast's clock starts over. Because it adds instead of assigning, two calls of 10 within
    // one toast give 20.
    void gain(int xp) {
        Menu::xpShow += xp;
        Menu::xpT = 0;
    }
};

}  // namespace

TEST(Economy, FirstRunStartsWithStarterMoneyAndLevelZero) {
    EcoRig r;
    // Half a second is enough for the values to be loaded but too early for the labels; the
    // further 0.4 s below crosses the 0.8 s mark.
    r.w.seconds(0.5f);
    EXPECT_FLOAT_EQ(Menu::din, 15);
    EXPECT_EQ(r.menu->xpNextNow(), 800);
    EXPECT_EQ(r.xpLabel->text(), "");  // the labels come at 0.8 s
    r.w.seconds(0.4f);
    EXPECT_EQ(r.xpLabel->text(), "0 / 800");
    EXPECT_EQ(r.lvlLabel->text(), "0");
    EXPECT_EQ(r.hudMoney->text(), "$15.00");
    // The repairs live in memory until the next save.
    EXPECT_FALSE(Prefs::hasKey("din"));
    EXPECT_FALSE(Prefs::hasKey("xpNext"));
}

TEST(Economy, MoneyBelowOneBecomesFifteen) {
    // The limit is 1 itself: 0.99 is replaced by 15 while exactly 1 is kept. A negative amount is
    // treated like a missing one.
    const std::pair<float, float> rows[] = {{0.5f, 15}, {0.99f, 15}, {1, 1}, {-3, 15}, {250.75f, 250.75f}};
    for (auto [stored, loaded] : rows) {
        // The init-capture copies the value because a lambda cannot capture a structured binding
        // before C++20.
        EcoRig r([s = stored] { Prefs::setFloat("din", s); });
        r.w.seconds(0.9f);
        EXPECT_FLOAT_EQ(Menu::din, loaded) << stored;
    }
}

TEST(Economy, StoredProgressLoadsAndShows) {
    EcoRig r([] {
        Prefs::setInt("xp", 120);
        Prefs::setInt("level", 3);
        Prefs::setInt("xpNext", 1400);
        Prefs::setFloat("din", 42.5f);
    });
    r.w.seconds(0.9f);
    EXPECT_EQ(r.xpLabel->text(), "120 / 1400");
    EXPECT_EQ(r.lvlLabel->text(), "3");
    EXPECT_EQ(r.hudMoney->text(), "$42.50");
    // Written straight to the static, without telling Menu: the label has to pick the new amount
    // up by itself within one frame.
    Menu::din = 7;
    r.w.frames(1);
    EXPECT_EQ(r.hudMoney->text(), "$7.00");
    EXPECT_EQ(r.pauseMoney->text(), "");  // the pause pages' label only while paused
    Menu::pause = true;
    r.w.frames(1);
    EXPECT_EQ(r.pauseMoney->text(), "$7.00");
}

// The level rises only strictly above the needed experience, at most one level per toast, and
// the excess is dropped.
TEST(Economy, LevelUpStrictlyAboveTheThresholdDiscardsTheExcess) {
    struct Row {
        int xp, xpNext, gain;
        int level, xpAfter, nextAfter;
    };
    // 0 + 800 equals the threshold and changes no level, while 801 gives level 1, resets
    // experience to 0 and raises the threshold by 200 to 1000. A gain of 5000 still gives one
    // level, and the 4200 above the threshold are lost. The last two rows show the same edge at
    // 1000, where 1001 leads on to 1200.
    const Row rows[] = {
        {0, 800, 800, 0, 800, 800}, {0, 800, 801, 1, 0, 1000}, {700, 800, 500, 1, 0, 1000}, {0, 800, 5000, 1, 0, 1000},
        {990, 1000, 10, 0, 1000, 1000}, {990, 1000, 11, 1, 0, 1200},
    };
    for (const Row& row : rows) {
        EcoRig r([&] {
            Prefs::setInt("xp", row.xp);
            Prefs::setInt("xpNext", row.xpNext);
        });
        r.w.seconds(1.0f);
        r.gain(row.gain);
        // Long enough for the 2 s toast, the 0.2 s until the experience is added and the level-up
        // that follows.
        r.w.seconds(3.0f);
        EXPECT_EQ(r.menu->levelNow(), row.level) << row.xp << "+" << row.gain;
        EXPECT_EQ(r.menu->xpNow(), row.xpAfter) << row.xp << "+" << row.gain;
        EXPECT_EQ(r.menu->xpNextNow(), row.nextAfter) << row.xp << "+" << row.gain;
        EXPECT_EQ(Prefs::getInt("level"), row.level);
        EXPECT_EQ(Prefs::getInt("xp"), row.xpAfter);
        EXPECT_EQ(Prefs::getInt("xpNext"), row.nextAfter);
        EXPECT_EQ(r.xpLabel->text(), std::to_string(row.xpAfter) + " / " + std::to_string(row.nextAfter));
    }
}

// A damaged store never gives a negative counter (it starts over at the first-run value, written
// back at load), and a counter at the int limit stays there instead of wrapping negative.
TEST(Economy, StoredCountersOutOfRangeStartOverAndSumsSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Row {
        int xp, level, xpNext, gain;
        int xpLoaded, levelLoaded, nextLoaded;
        int xpAfter, levelAfter, nextAfter;
    };
    // Row 1: kMax + 10 stays at kMax, which is not above a threshold of kMax, so no level is
    // gained. Row 2: the sum again stops at kMax, passes 1000 and resets experience, but the level
    // is already at its limit. Row 3: kMax - 40 passes kMax - 100, and the next threshold, 200
    // higher, is cut to kMax. Rows 4 and 5: negative values load as 0, 0 and 800, while the valid
    // 1000 is kept.
    const Row rows[] = {
        {kMax, 5, kMax, 10, kMax, 5, kMax, kMax, 5, kMax},
        {kMax - 5, kMax, 1000, 10, kMax - 5, kMax, 1000, 0, kMax, 1200},
        {kMax - 50, 2, kMax - 100, 10, kMax - 50, 2, kMax - 100, 0, 3, kMax},
        {-5, -3, -800, 10, 0, 0, 800, 10, 0, 800},
        {std::numeric_limits<int>::min(), -1, 1000, 0, 0, 0, 1000, 0, 0, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.xp) + " " + std::to_string(row.level) + " " + std::to_string(row.xpNext));
        EcoRig r([&] {
            Prefs::setInt("xp", row.xp);
            Prefs::setInt("level", row.level);
            Prefs::setInt("xpNext", row.xpNext);
        });
        r.w.seconds(1.0f);
        // Rows 2 and 3 load more experience than their threshold asks for, yet nothing has changed
        // after a second: loading alone raises no level, only a later gain does.
        EXPECT_EQ(r.menu->xpNow(), row.xpLoaded);
        EXPECT_EQ(r.menu->levelNow(), row.levelLoaded);
        EXPECT_EQ(r.menu->xpNextNow(), row.nextLoaded);
        // Unlike the first-run values, which stay in memory until a save, replacements for
        // negative values must already be in the store here.
        for (const char* key : {"xp", "level", "xpNext"}) EXPECT_GE(Prefs::getInt(key), 0) << key << " written back";
        if (row.gain) r.gain(row.gain);
        r.w.seconds(3.0f);
        EXPECT_EQ(r.menu->xpNow(), row.xpAfter);
        EXPECT_EQ(r.menu->levelNow(), row.levelAfter);
        EXPECT_EQ(r.menu->xpNextNow(), row.nextAfter);
        // Without a gain no toast runs and nothing is credited, so the store is compared only for
        // rows that have one.
        if (row.gain) {
            EXPECT_EQ(Prefs::getInt("xp"), row.xpAfter);
            EXPECT_EQ(Prefs::getInt("level"), row.levelAfter);
        }
    }
}

// The toast runs 2 s; experience joins 0.2 s after it ends and is stored in the same step, so the
// store never lags what the HUD credits.
TEST(Economy, ExperienceIsAddedAfterTheToastAndStoredWithIt) {
    EcoRig r;
    r.w.seconds(1.0f);
    r.gain(10);
    r.w.seconds(0.1f);
    EXPECT_TRUE(r.toastGo->activeSelf());
    EXPECT_EQ(r.toast->text(), "Xp + 10");
    // Now 1.95 s after the gain: the toast is still running and nothing may be credited yet.
    r.w.seconds(1.85f);
    EXPECT_EQ(r.menu->xpNow(), 0);
    r.w.seconds(0.1f);
    EXPECT_FALSE(r.toastGo->activeSelf());
    // At 2.05 s the pending amount is already cleared while the experience is still 0. A gain
    // arriving in this gap therefore starts from zero and does not count the first 10 again.
    EXPECT_EQ(Menu::xpShow, 0);
    r.w.seconds(0.15f);
    EXPECT_EQ(r.menu->xpNow(), 0);
    EXPECT_FALSE(Prefs::hasKey("xp"));
    // The step from 2.20 s to 2.25 s contains the moment of crediting, which must change the Menu
    // and the store together.
    r.w.seconds(0.05f);
    EXPECT_EQ(r.menu->xpNow(), 10);
    EXPECT_EQ(Prefs::getInt("xp"), 10);
    r.w.seconds(0.2f);
    EXPECT_EQ(Prefs::getInt("xp"), 10);
    EXPECT_EQ(Prefs::getInt("xpNext"), 800);
    EXPECT_EQ(Prefs::getInt("level"), 0);
}

TEST(Economy, GainsLessThanTwoSecondsApartShareOneToast) {
    EcoRig r;
    r.w.seconds(1.0f);
    r.gain(10);
    r.w.seconds(1.0f);
    r.gain(10);
    r.w.seconds(0.1f);
    EXPECT_EQ(r.toast->text(), "Xp + 20");
    // 2.6 s after the first gain, which alone would have been credited at 2.2 s. The second gain
    // restarted the clock at 1.0 s, so both arrive together at about 3.2 s.
    r.w.seconds(1.5f);
    EXPECT_EQ(r.menu->xpNow(), 0);  // the first gain was not added on its own
    r.w.seconds(1.0f);
    EXPECT_EQ(r.menu->xpNow(), 20);
}

TEST(Economy, DuelWinBonusPaysTwentyFiveStoresAndGivesNitro) {
    EcoRig r;
    r.w.seconds(1.0f);
    // The stock is static and its starting value is not fixed here, so the reward is measured as a
    // difference.
    const int nitro = Car::stockNitro;
    Menu::bonus = 3;
    r.w.seconds(1.0f);
    EXPECT_TRUE(r.bonusGo->activeSelf());
    // The panel is already up, but the money is paid only when it closes.
    EXPECT_FLOAT_EQ(Menu::din, 15);
    r.w.seconds(1.1f);
    EXPECT_FALSE(r.bonusGo->activeSelf());
    EXPECT_EQ(Menu::bonus, 0);
    EXPECT_FLOAT_EQ(Menu::din, 40);
    EXPECT_FLOAT_EQ(Prefs::getFloat("din"), 40);
    EXPECT_EQ(Car::stockNitro, nitro + 1);
    // The coin has to end at its starting place, not at a target, so that the next bonus can play
    // from there.
    EXPECT_EQ(r.menu->bn[0]->anchoredPosition(), (Vector2{-520, 220}));
    // The payout also announces 10 experience, and the toast needs one more frame to show it.
    r.w.frames(1);
    EXPECT_EQ(r.toast->text(), "Xp + 10");
    r.w.seconds(2.5f);
    EXPECT_EQ(r.menu->xpNow(), 10);
}

TEST(Economy, BonusKindsPayTheirAmounts) {
    const std::pair<int, float> rows[] = {{1, 10}, {2, 15}, {3, 25}};
    for (auto [kind, pay] : rows) {
        EcoRig r;
        r.w.seconds(1.0f);
        Menu::bonus = kind;
        r.w.seconds(2.2f);
        // 15 is the starter money of an empty store, so kind 2 must end at 30.
        EXPECT_FLOAT_EQ(Menu::din, 15 + pay) << kind;
        EXPECT_FLOAT_EQ(Prefs::getFloat("din"), 15 + pay) << kind;
    }
}

TEST(Economy, LevelBannerShowsForFourSeconds) {
    EcoRig r([] { Prefs::setInt("level", 4); });
    r.w.seconds(1.0f);
    // 900 is above the first-run threshold of 800, as only the level was stored; this takes level
    // 4 to 5.
    r.gain(900);
    r.w.seconds(2.6f);  // toast, add, level-up
    EXPECT_TRUE(r.menu->levelBannerUp());
    EXPECT_TRUE(r.bannerGo->activeSelf());
    EXPECT_EQ(r.bannerText->text(), "5");
    r.w.seconds(3.5f);  // the banner came up about 0.2 s ago
    EXPECT_TRUE(r.bannerGo->activeSelf());
    // Up at about 2.4 s after the gain, the banner ends at about 6.4 s, between the checks at 6.1
    // s and 6.6 s.
    r.w.seconds(0.5f);
    EXPECT_FALSE(r.bannerGo->activeSelf());
    EXPECT_FALSE(r.menu->levelBannerUp());
}

TEST(Economy, ResetLevelStoresLevelZero) {
    EcoRig r([] {
        Prefs::setInt("level", 6);
        Prefs::setInt("xp", 300);
        Prefs::setInt("xpNext", 2000);
    });
    r.w.seconds(1.0f);
    r.menu->startSequence(r.menu->ResetLevel());
    // The level drops as soon as the sequence is started, before any time passes; the store and
    // the label are checked a quarter of a second later.
    EXPECT_EQ(r.menu->levelNow(), 0);
    r.w.seconds(0.25f);
    EXPECT_EQ(Prefs::getInt("level"), 0);
    EXPECT_EQ(Prefs::getInt("xp"), 0);
    EXPECT_EQ(Prefs::getInt("xpNext"), 800);
    EXPECT_EQ(r.xpLabel->text(), "0 / 800");
}

// Money changed since the last save point is not stored; what was stored survives a restart.
TEST(Economy, RestartKeepsWhatTheLastSavePointStored) {
    TestWorld w;
    Locale::set("C");
    auto& first = w.create("Menu");
    // This Menu has no labels or panels assigned, so loading, paying and storing must work without
    // them. EcoRig is not used because two Menus have to follow each other on one data directory.
    first.addComponent<Menu>();
    w.awake();
    w.seconds(1.0f);
    Menu::bonus = 1;
    w.seconds(2.2f);
    // 15 starter money plus 10 for bonus kind 1. This is the amount stored at the payout; the 100
    // added next exist only in memory.
    EXPECT_FLOAT_EQ(Menu::din, 25);
    Menu::din += 100;  // a pickup after the save

    // The program ends (the store flushes on exit) and starts again on the same data directory.
    engine::destroy(first);
    w.frames(1);
    Prefs::close();
    Prefs::open(w.dataDir());
    // A static outlives the simulated restart. Without this reset, the 125 left in memory could be
    // mistaken for a loaded value.
    Menu::din = 0;
    auto& second = w.create("Menu");
    Menu& again = second.addComponent<Menu>();
    w.awake();
    w.seconds(1.0f);
    EXPECT_FLOAT_EQ(Menu::din, 25);
    EXPECT_EQ(again.xpNextNow(), 800);
}
