/*
 * Drives Menu through a clock that runs on physics: an arm turns once per second of game time and
 * carries a small trigger object through the volume on Menu's own object, and each pass counts as
 * one tick. ClockRig builds that scene with the objects Menu shows, hides or fills, and the tests
 * then set static session flags, press bound buttons or call Menu directly. Because those flags
 * are static and outlive a test, each test starts from a new TestWorld, and waking Menu then
 * clears the transient ones. Some results are there as soon as a call returns, while shown pages
 * and bars follow in a later frame, so the frames run between an action and its check matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "game/world/Piso.h"

using namespace engine;

namespace {

// A Menu with its trigger volume, the clock arm carrying "ClockUni" (half a turn away, so the first
// tick comes at 0.5 s), the bars, the hit overlay, the pause pages, the options bar, the money panel,
// the stop volume, eight menu components and the buttons the pause menu binds.
struct ClockRig {
    // Declared first, so it is built before the raw pointers below are filled and destroyed after
    // them; they point at objects of its scene and own nothing.
    TestWorld w;
    Menu* menu;
    GameObject* arm;
    std::array<GameObject*, 7> pages{};
    GameObject* bars;
    GameObject* overlay;
    GameObject* optionsBar;
    GameObject* money;
    GameObject* stop;
    std::array<Behaviour*, 8> comps{};
    ui::Image* bar0;
    ui::Image* bar1;

    // An empty component, since the tests only need something whose enabled flag Menu can switch.
    struct Dummy : Behaviour {};

    // With awake false the scene is built but not woken, so a test can fill further Menu fields
    // first and then call w.awake() itself.
    explicit ClockRig(bool awake = true) {
        const Vector3 at{-500, -500, -500};
        auto& m = w.create("Menu");
        // Two units above the arm's pivot, which is the top of the circle that the clock object
        // travels, as it sits two units from the same pivot.
        m.transform().setPosition(at + Vector3{0, 2, 0});
        auto& vol = m.addComponent<BoxCollider>();
        vol.setSize({0.5f, 0.5f, 0.5f});
        vol.setIsTrigger(true);
        menu = &m.addComponent<Menu>();

        auto& a = w.create("ClockArm");
        arm = &a;
        a.transform().setPosition(at);
        // The half turn puts the clock object at y -502 while the volume is at y -498. At one turn
        // per second it arrives after 0.5 s, then again at 1.5 s, 2.5 s and so on.
        a.transform().setEulerAngles({0, 0, 180});
        a.addComponent<Rigidbody>().setIsKinematic(true);
        auto& uni = w.create("ClockUni", &a);
        uni.transform().setLocalPosition({0, 2, 0});
        auto& sc = uni.addComponent<SphereCollider>();
        sc.setRadius(0.1f);
        sc.setIsTrigger(true);
        // On a circle of radius 2 the object covers about 12.6 units per second, or about 4.2 in a
        // frame of 1/3 s, while the volume is 0.5 wide. Testing only the end points of such a move
        // could miss the volume, so the path between them has to count.
        sc.setSweptMotion(true);
        menu->clockRot = &a.transform();

        auto& canvas = w.create("Hud");
        // Makes a named object with a RectTransform, under the canvas unless another parent is
        // given.
        auto uiObj = [&](const char* name, GameObject* parent = nullptr) -> GameObject& {
            auto& g = w.create(name, parent ? parent : &canvas);
            ui::ensureRectTransform(g);
            return g;
        };
        bars = &uiObj("Bars");
        bar0 = &uiObj("Bar0", bars).addComponent<ui::Image>();
        bar1 = &uiObj("Bar1", bars).addComponent<ui::Image>();
        menu->cineGo = bars;
        menu->cineImg = {bar0, bar1};
        overlay = &uiObj("HitOverlay");
        menu->screenX[0] = overlay;
        for (int i = 0; i < 7; ++i) {
            pages[i] = &uiObj(("Page" + std::to_string(i)).c_str());
            menu->telaS[i] = pages[i];
        }
        optionsBar = &uiObj("OptionsBar");
        menu->barBtn[0] = optionsBar;
        auto& optBtn = uiObj("OptionsButton").addComponent<ui::Image>();
        menu->btImg[2] = &optBtn;
        // The order matters: the options button takes its picture by index, and entry 3 is the one
        // expected while the bar is open.
        menu->spt = {ui::Sprite("Reward0"), ui::Sprite("Reward1"), ui::Sprite("BarClosed"), ui::Sprite("BarOpen")};
        menu->cor = {Color::white(), Color{1, 0.8f, 0.2f, 1}};
        money = &uiObj("MoneyPanel");
        // Starts hidden, so a test that finds it active knows that Menu showed it.
        money->setActive(false);
        menu->show[0] = money;
        auto& st = w.create("ColStop");
        stop = &st;
        menu->colStop = &st.transform();
        auto& holder = w.create("MenuComponents");
        for (int i = 0; i < 8; ++i) {
            comps[i] = &w.create("Comp" + std::to_string(i), &holder).addComponent<Dummy>();
            menu->mono[i] = comps[i];
        }
        auto bind = [&](const char* name, void (Menu::*fn)(), const char* method) {
            auto& b = uiObj(name).addComponent<ui::Button>();
            // The button is bound under its method's name, which is what press("@Menu::PauseOn")
            // and the like refer to. The handler captures the rig's address and reads menu when it
            // is pressed, so the rig must stay where it was built.
            b.onClick.bind(std::string("Menu::") + method, [this, fn] { (menu->*fn)(); });
        };
        bind("Pause", &Menu::PauseOn, "PauseOn");
        bind("Resume", &Menu::Resume, "Resume");
        bind("Bar", &Menu::BarOn, "BarOn");
        bind("Options", &Menu::Options, "Options");
        bind("Graphics", &Menu::Graficos, "Graficos");
        bind("Back", &Menu::SaiTela, "SaiTela");
        if (awake) w.awake();
    }

    // Runs frames of 1/60 s until n more clock ticks happened (at most `limit` seconds).
    int framesForTicks(int n, float limit = 30) {
        // Counts changes of the seconds value after each frame, so a rollover from 59 to 0 is a
        // tick too. When the limit runs out it returns the frames run so far, without reporting
        // the missing ticks.
        int frames = 0;
        for (int got = 0; got < n && frames < limit * 60; ++frames) {
            const int s = Menu::clockS;
            w.frames(1);
            if (Menu::clockS != s) ++got;
        }
        return frames;
    }
    // One tick now, wherever the arm stands: the clock object passes through the volume.
    void tickOnce() {
        // The cap of 120 frames is 2 s at time scale 1, enough for a whole turn from any arm
        // position. At 0.4 it would be only 0.8 s of game time, so the loop could end without a
        // tick; callers use it at normal speed.
        const int s = Menu::clockS, m = Menu::clockM;
        for (int i = 0; i < 120 && Menu::clockS == s && Menu::clockM == m; ++i) w.frames(1);
    }
};

}  // namespace

TEST(ClockHud, OneTickPerArmTurnAtAnyFrameRateAndTimeScale) {
    const struct {
        float frame, scale, seconds;
        // Ticks fall at 0.5, 1.5, 2.5 s and so on, so 10 s give ten of them whatever the frame
        // length. At scale 0.4 the same 10 s are 4 s of game time, with ticks at 0.5, 1.5, 2.5 and
        // 3.5.
        int ticks;
    } rows[] = {{1 / 60.0f, 1, 10, 10}, {1 / 24.0f, 1, 10, 10}, {1 / 3.0f, 1, 10, 10}, {1 / 60.0f, 0.4f, 10, 4}};
    for (const auto& r : rows) {
        ClockRig c;
        // Set after the rig is built, because waking Menu puts the time scale back to 1.
        Time::setTimeScale(r.scale);
        c.w.seconds(r.seconds, r.frame);
        EXPECT_EQ(Menu::clockS, r.ticks) << "frame " << r.frame << " scale " << r.scale;
    }
}

TEST(ClockHud, OnlyTheClockObjectTicks) {
    ClockRig c;
    auto& other = c.w.create("NotTheClock");
    // This is the position of Menu's volume. The object starts inside, leaves and comes back, so
    // both a first overlap and a fresh entry are tried with a body that is not the clock object.
    other.transform().setPosition({-500, -498, -500});
    other.addComponent<Rigidbody>().setIsKinematic(true);
    other.addComponent<SphereCollider>().setRadius(0.1f);
    c.w.awake();
    c.w.steps(3);
    other.transform().setPosition({0, 0, 0});
    c.w.steps(3);
    other.transform().setPosition({-500, -498, -500});
    c.w.steps(3);
    EXPECT_EQ(Menu::clockS, 0);
}

TEST(ClockHud, SecondsAndMinutesRollOverAndTheChestComesBackOnTheMinute) {
    ClockRig c;
    // Minutes run 0, 1, 2 and back to 0: from 2:59 the next tick gives 0:00. On a rollover bau
    // goes from -1 to 0, while 0 and 1 stay as they are; at 1:58 a -1 survives the tick because
    // the minute does not change.
    const struct {
        int s, m, bau;
        int s2, m2, bau2;
    } rows[] = {{0, 0, -1, 1, 0, -1}, {58, 1, -1, 59, 1, -1}, {59, 0, -1, 0, 1, 0},
                {59, 2, 0, 0, 0, 0},  {59, 2, -1, 0, 0, 0},  {59, 1, 1, 0, 2, 1}};
    for (const auto& r : rows) {
        Menu::clockS = r.s;
        Menu::clockM = r.m;
        Menu::bau = r.bau;
        c.tickOnce();
        EXPECT_EQ(Menu::clockS, r.s2) << r.m << ":" << r.s;
        EXPECT_EQ(Menu::clockM, r.m2) << r.m << ":" << r.s;
        EXPECT_EQ(Menu::bau, r.bau2) << r.m << ":" << r.s;
        Menu::bau = 0;
    }
}

// Even seconds re-draw bots 2, 4, 6, 8, 10 (and the opponent's permission in a duel), odd seconds
// bots 1, 3, 5, 7, 9 (and its super value while its permission is above 1); the others keep theirs.
TEST(ClockHud, EvenAndOddDrawsGoToTheirBotsAndToTheDuelOpponent) {
    ClockRig c;
    // Draws then lie between 0 and 5, so the seeded -7 marks a value that was not drawn.
    Menu::dif = 6;
    auto seed = [] {
        // The duel opponent's Proeixo values are expected to hold -7 as well, and only this loop
        // writes it, so kIds has to cover the opponent besides bots 1 to 10.
        for (int id : bots::kIds) {
            bb(id).decide = -7;
            bb(id).super = -7;
        }
        Menu::rand45g = Menu::rand90g = Menu::rand180g = Menu::rand360g = -1;
    };
    for (bool duel : {false, true}) {
        SCOPED_TRACE(duel ? "duel" : "no duel");
        ProAi::x1 = duel ? 1 : 0;
        seed();
        Menu::clockS = 59;  // the rollover to 0 counts as even
        c.tickOnce();
        ASSERT_EQ(Menu::clockS, 0);
        EXPECT_EQ(Menu::randVar, 0);
        for (int id = 1; id <= 10; ++id) {
            if (id % 2 == 0) {
                EXPECT_GE(bb(id).decide, 0) << id;
                EXPECT_LT(bb(id).decide, 6) << id;
            } else {
                EXPECT_EQ(bb(id).decide, -7) << id;
            }
        }
        // Compares two booleans: the opponent's permission must have changed in a duel and must
        // still be -7 outside one.
        EXPECT_EQ(Proeixo::decide != -7, duel);
        EXPECT_EQ(Proeixo::super, -7);
        EXPECT_GE(Menu::rand180g, 0);
        EXPECT_GE(Menu::rand360g, 0);
        EXPECT_EQ(Menu::rand45g, -1);
        EXPECT_EQ(Menu::rand90g, -1);

        seed();
        // Above 1, so that the odd tick may draw a super value; the seeded -7 would not allow it.
        // The tick must also leave this 2 alone, since permissions of the opponent are drawn on
        // even seconds.
        Proeixo::decide = 2;
        c.tickOnce();
        ASSERT_EQ(Menu::clockS, 1);
        EXPECT_EQ(Menu::randVar, 180);
        // Both sides must agree: even bots still hold the seed and odd bots do not.
        for (int id = 1; id <= 10; ++id) EXPECT_EQ(bb(id).decide == -7, id % 2 == 0) << id;
        EXPECT_EQ(Proeixo::decide, 2);
        EXPECT_EQ(Proeixo::super != -7, duel);
        EXPECT_GE(Menu::rand45g, 0);
        EXPECT_LE(Menu::rand45g, 45);
        EXPECT_EQ(Menu::rand180g, -1);

        // No super value while the opponent's permission is 0 or 1.
        seed();
        Proeixo::decide = 1;
        // The next tick gives 3, an odd second, so the unchanged super value is due to the
        // permission of 1 and not to the parity.
        Menu::clockS = 2;
        c.tickOnce();
        EXPECT_EQ(Proeixo::super, -7);
    }
}

TEST(ClockHud, DrawRangesFollowTheDifficultyAndZeroGivesNoPermission) {
    ClockRig c;
    const struct {
        int dif, maxSeen;
    } rows[] = {{0, 0}, {2, 1}, {6, 5}};
    for (const auto& r : rows) {
        Menu::dif = r.dif;
        int hi = -1, lo = 99;
        // Forty ticks with five bots each give 200 draws, so missing the lowest or highest of six
        // values is practically impossible.
        for (int i = 0; i < 40; ++i) {
            c.tickOnce();
            for (int id = 1; id <= 10; ++id) {
                hi = std::max(hi, bb(id).decide);
                lo = std::min(lo, bb(id).decide);
            }
        }
        EXPECT_EQ(lo, 0) << "dif " << r.dif;
        EXPECT_EQ(hi, r.maxSeen) << "dif " << r.dif;
    }
}

TEST(ClockHud, PauseSetsTimeScale1ShowsThePagesAndTheClockKeepsTicking) {
    ClockRig c;
    MovPlayer::movAct = 0;
    // Starts from a slowed game, so the 1 checked after the press must come from PauseOn.
    Time::setTimeScale(0.4f);
    c.w.press("@Menu::PauseOn");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Menu::pause);
    c.w.frames(1);
    EXPECT_EQ(c.menu->tela(), 1);
    EXPECT_TRUE(c.pages[0]->activeSelf());
    EXPECT_TRUE(c.pages[1]->activeSelf());
    EXPECT_FLOAT_EQ(c.stop->transform().position().y, 28) << "pedestrians halt in the first paused frame";
    // Ticks keep coming, one per second.
    const int frames = c.framesForTicks(3);
    // The arm began half a turn away and one frame has passed, so the third tick is due about 2.5
    // s on. The tolerance allows roughly half a turn either way.
    EXPECT_NEAR(frames / 60.0f, 2.5f, 0.55f);

    c.w.press("@Menu::Options");
    c.w.press("@Menu::Graficos");
    c.w.frames(1);
    EXPECT_TRUE(c.pages[6]->activeSelf());
    EXPECT_FALSE(c.pages[0]->activeSelf()) << "the graphics page shows without the backdrop";
    EXPECT_FALSE(c.pages[1]->activeSelf());

    // Slowed again while paused, to show that Resume sets the speed itself and does not rely on
    // what PauseOn did.
    Time::setTimeScale(0.4f);
    c.w.press("@Menu::Resume");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Menu::pause);
    c.w.frames(1);
    EXPECT_EQ(c.menu->tela(), 0);
    EXPECT_FALSE(c.pages[0]->activeSelf());
    EXPECT_FLOAT_EQ(c.stop->transform().position().y, 0);
}

TEST(ClockHud, BackGoesFromSettingsPagesToOptionsAndFromOptionsToPage1) {
    ClockRig c;
    c.menu->PauseOn();
    const struct {
        void (Menu::*go)();
        // Pages 3 to 6 go back to 2, and page 2 goes back to 1. Page 1 is the end of the chain:
        // going back there stays on 1 and does not leave the pause.
        int page, back;
    } rows[] = {{&Menu::PauseOn, 1, 1}, {&Menu::Options, 2, 1}, {&Menu::GameP, 3, 2},
                {&Menu::Controle, 4, 2}, {&Menu::Som, 5, 2},    {&Menu::Graficos, 6, 2}};
    for (const auto& r : rows) {
        (c.menu->*r.go)();
        // Read without running a frame, so the page number has to change within the call, even
        // though the page objects follow later.
        EXPECT_EQ(c.menu->tela(), r.page);
        c.w.press("@Menu::SaiTela");
        EXPECT_EQ(c.menu->tela(), r.back) << "from page " << r.page;
    }
}

TEST(ClockHud, OptionsBarSlowsToPoint4OnFootOnlyAndClosingRestores1) {
    ClockRig c;
    c.w.frames(2);
    // A started Menu leaves movAct at 11, and the bar opens only on foot, which is 0.
    MovPlayer::movAct = 0;
    c.w.press("@Menu::BarOn");
    EXPECT_TRUE(Menu::barOpt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    c.w.frames(1);
    EXPECT_TRUE(c.optionsBar->activeSelf());
    EXPECT_EQ(c.menu->btImg[2]->sprite(), c.menu->spt[3]);
    c.w.press("@Menu::BarOn");
    EXPECT_FALSE(Menu::barOpt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    c.w.frames(1);
    EXPECT_FALSE(c.optionsBar->activeSelf());

    // Riding: the bar stays closed.
    MovPlayer::movAct = 2;
    c.menu->BarOn();
    EXPECT_FALSE(Menu::barOpt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // On foot at another time scale: it opens and leaves that scale alone.
    MovPlayer::movAct = 0;
    Time::setTimeScale(0.7f);
    c.menu->BarOn();
    EXPECT_TRUE(Menu::barOpt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
    c.menu->BarOn();
    // The last BarOn closed a bar that had opened at 0.7, so normal speed is set here by hand.
    Time::setTimeScale(1);
}

// Whoever closes the bar while it holds the game at 0.4 gives time scale 1 back.
TEST(ClockHud, ClosingTheOptionsBarAnyWayEndsItsSlowMotion) {
    const char* closers[] = {"mode", "hit", "shop", "map", "pause", "chest"};
    for (const char* why : closers) {
        SCOPED_TRACE(why);
        // A new rig for each reason, so that a flag set for one closer cannot close the bar for
        // the next.
        ClockRig c;
        MovPlayer::movAct = 0;
        c.menu->BarOn();
        c.w.frames(1);
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.4f);
        const std::string w = why;
        if (w == "mode") MovPlayer::movAct = 11;
        if (w == "hit") MovPlayer::hitTip = 2;
        if (w == "shop") Compra::open = true;
        if (w == "map") Piso::map = true;
        // Only the flag is set. PauseOn would put the time scale to 1 itself and hide whether
        // closing the bar does so.
        if (w == "pause") Menu::pause = true;
        // Clears the bar's own flag from outside, so Menu cannot tell from barOpt alone that a
        // slow motion is still to be ended.
        if (w == "chest") Menu::barOpt = false;
        c.w.frames(2);
        EXPECT_FALSE(Menu::barOpt);
        EXPECT_FALSE(c.optionsBar->activeSelf());
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
    // A slow motion someone else started after the bar closed is not touched.
    ClockRig c;
    MovPlayer::movAct = 0;
    Time::setTimeScale(0.5f);
    // Opened at 0.5, the bar does not take over the speed, so the change to mode 1 must not bring
    // back 1 either.
    c.menu->BarOn();
    MovPlayer::movAct = 1;
    c.w.frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST(ClockHud, IntroBarsStandFullThenShrinkOutAndHideWhenControlsReturn) {
    ClockRig c;
    EXPECT_EQ(MovPlayer::movAct, 11);
    EXPECT_EQ(Menu::movOff, 1);
    EXPECT_FLOAT_EQ(c.bar0->fillAmount(), 1);
    // The waits add up to 0.25, 0.75, 2.25 and 3.25 s after the start: full, shrinking, nearly
    // gone, and unchanged from the reading before.
    c.w.seconds(0.25f);
    EXPECT_FLOAT_EQ(c.bar0->fillAmount(), 1) << "full until 0.3 s";
    EXPECT_FLOAT_EQ(c.bar1->fillAmount(), c.bar0->fillAmount());
    c.w.seconds(0.5f);
    EXPECT_LT(c.bar0->fillAmount(), 0.9f);
    EXPECT_TRUE(c.bars->activeSelf());
    c.w.seconds(1.5f);
    const float rest = c.bar0->fillAmount();
    EXPECT_LT(rest, 0.1f);
    c.w.seconds(1.0f);
    EXPECT_FLOAT_EQ(c.bar0->fillAmount(), rest) << "nothing changes after 3 s";
    // The end of the shrinking does not finish the intro; giving the controls back does, which
    // hides the bars, empties them and resets their clock.
    Menu::movOff = 0;
    c.w.frames(1);
    EXPECT_FALSE(c.bars->activeSelf());
    EXPECT_EQ(c.bar0->fillAmount(), 0);
    EXPECT_EQ(c.menu->cineT(), 0);
}

TEST(ClockHud, HitOverlayShowsInsteadOfTheBarsDuringTheHitSequence) {
    ClockRig c;
    c.w.seconds(1);
    const float cine = c.menu->cineT();
    // Set while the intro is still under way, so the bars' clock would otherwise go on.
    MovPlayer::hitTip = 2;
    auto* rt = c.overlay->getComponent<ui::RectTransform>();
    // An enlarged start makes the shrinking visible: x must fall from 2 to below 1.2 within a
    // second, and the z of 0 must not be pulled along.
    rt->setLocalScale({2, 2, 0});
    c.w.seconds(1);
    EXPECT_TRUE(c.overlay->activeSelf());
    EXPECT_FLOAT_EQ(c.menu->cineT(), cine) << "the bars' clock stands still";
    EXPECT_LT(rt->localScale().x, 1.2f);
    EXPECT_EQ(rt->localScale().z, 0);
}

TEST(ClockHud, MenuComponentsHeldOn0_9sAfterStartAndEachResume) {
    ClockRig c;
    c.w.frames(1);
    for (int i = 0; i < 8; ++i) {
        // Component 6 follows the tutorial and the ticks instead of the 0.9 s hold, so it is
        // checked separately.
        if (i == 6) continue;
        EXPECT_TRUE(c.comps[i]->enabled()) << i;
    }
    c.w.seconds(0.8f);
    EXPECT_TRUE(c.comps[0]->enabled());
    // About 1.02 s after the start, past the 0.9 s hold; the check before came at about 0.82 s.
    c.w.seconds(0.2f);
    for (int i = 0; i < 8; ++i) {
        if (i == 6) continue;
        EXPECT_FALSE(c.comps[i]->enabled()) << i;
    }
    EXPECT_FALSE(c.comps[6]->enabled()) << "the tutorial overlay goes off at a tick while the tutorial is off";

    c.menu->PauseOn();
    // Longer than the hold, which shows that a pause keeps the components on for as long as it
    // lasts. The 0.9 s are counted again from Resume.
    c.w.seconds(2);
    EXPECT_TRUE(c.comps[5]->enabled());
    c.menu->Resume();
    c.w.seconds(0.8f);
    EXPECT_TRUE(c.comps[5]->enabled());
    c.w.seconds(0.2f);
    EXPECT_FALSE(c.comps[5]->enabled());

    // The options bar holds only component 4.
    MovPlayer::movAct = 0;
    c.menu->BarOn();
    c.w.seconds(2);
    EXPECT_TRUE(c.comps[4]->enabled());
    EXPECT_FALSE(c.comps[0]->enabled());
    c.menu->BarOn();
}

TEST(ClockHud, MoneyPanelHidesFourSecondsAfterTheFirstTickWithoutAReason) {
    ClockRig c;
    // A bonus is a reason to show the panel, and the reasons are looked at on a tick, so the panel
    // appears with the next one.
    Menu::bonus = 1;
    c.tickOnce();
    EXPECT_TRUE(c.money->activeSelf());
    Menu::bonus = 0;
    c.tickOnce();  // no reason any more: the hide sequence starts
    c.w.seconds(3.5f);
    EXPECT_TRUE(c.money->activeSelf());
    Menu::bau = -1;  // a spent chest holds it at the end of the wait
    c.w.seconds(0.2f);
    // Every further tick starts another hide; once the reason is gone a later one hides it.
    EXPECT_TRUE(c.money->activeSelf());
    Menu::bau = 0;
    // Covers up to 1 s until the next tick and the 4 s wait which that tick starts.
    c.w.seconds(6);
    EXPECT_FALSE(c.money->activeSelf());
}

TEST(ClockHud, InterfaceSoundAskedWhilePlayingIsDropped) {
    // Left asleep so that the audio source and the clips are in place before Menu wakes.
    ClockRig c(false);
    auto& src = c.w.create("Sounds").addComponent<AudioSource>();
    c.menu->aud = &src;
    // Each clip lasts 0.3 s, so the waits of 0.5 s below leave the source idle for the next
    // request.
    for (int i = 0; i < 7; ++i) c.menu->som[i] = AudioClip::make("Bip" + std::to_string(i), 0.3f);
    c.w.awake();
    c.menu->Bip02();
    EXPECT_EQ(src.clip(), c.menu->som[2]);
    EXPECT_TRUE(src.isPlaying());
    c.menu->ZoomSom();
    // The second request leaves the playing clip in place instead of cutting it off.
    EXPECT_EQ(src.clip(), c.menu->som[2]);
    c.w.seconds(0.5f);
    c.menu->ZoomSom();
    EXPECT_EQ(src.clip(), c.menu->som[6]);
    c.w.seconds(0.5f);
    c.menu->DinSom();
    EXPECT_EQ(src.clip(), c.menu->som[5]);
}

// Leaving a city in the middle of a duel, a hit or a shop zone must not carry those flags into the
// next one; what must carry over (areas, settings, bot strengths) stays.
TEST(ClockHud, ACityStartClearsTheTransientSessionFlagsAndKeepsTheRest) {
    // The world's own board reset comes first; then the flags a city left mid-sequence would leave.
    TestWorld w;
    Pipa::x1 = 1, ProAi::x1 = 1, Proeixo::ativo = 1, X1arena::final = -1, X1arena::x1win = 1, Piso::botX1 = 4;
    Save::x1Load = true, MovPlayer::hitTip = 2, MovPlayer::ragDoll = 1, Invent::areaBuy = 1, Invent::open = true;
    Invent::hitCrash = 1, Compra::open = true, Pipa::deda = -1, Eixo::embol = 12, Eixo::escape = 1;
    Menu::barOpt = true, Save::playerArea = 7, Save::arena = -1, Menu::dif = 4, B03lin::hp = 95, Menu::pause = true;
    Time::setTimeScale(0.4f);
    // A bare Menu without clock, pages or bars is enough here, as the clearing happens on waking.
    // mapNumber is set before that, because stageMap is taken from it.
    w.create("Menu").addComponent<Menu>().mapNumber = 2;
    w.awake();
    EXPECT_EQ(Pipa::x1, 0);
    EXPECT_EQ(ProAi::x1, 0);
    EXPECT_EQ(Proeixo::ativo, 0);
    EXPECT_EQ(X1arena::final, 0);
    EXPECT_EQ(X1arena::x1win, 0);
    EXPECT_EQ(Piso::botX1, 0);
    EXPECT_FALSE(Save::x1Load);
    EXPECT_EQ(MovPlayer::hitTip, 0);
    EXPECT_EQ(MovPlayer::ragDoll, 0);
    EXPECT_EQ(Invent::areaBuy, 0);
    EXPECT_FALSE(Invent::open);
    EXPECT_EQ(Invent::hitCrash, 0);
    EXPECT_FALSE(Compra::open);
    EXPECT_EQ(Pipa::deda, 0);
    EXPECT_EQ(Eixo::embol, 0);
    EXPECT_EQ(Eixo::escape, 0);
    EXPECT_FALSE(Menu::barOpt);
    EXPECT_FALSE(Menu::pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Menu::stageMap, 2);
    // The new city begins with its intro: movAct 11 and the controls off, whatever the last one
    // left.
    EXPECT_EQ(MovPlayer::movAct, 11);
    EXPECT_EQ(Menu::movOff, 1);
    // Kept.
    EXPECT_EQ(Save::playerArea, 7);
    // Kept although X1arena::final, also set to -1 above, is cleared. Save is split in the same
    // way: x1Load goes, while playerArea and arena stay.
    EXPECT_EQ(Save::arena, -1);
    EXPECT_EQ(Menu::dif, 4);
    EXPECT_EQ(B03lin::hp, 95);
}
