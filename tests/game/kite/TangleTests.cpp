// The tangle step of Eixo and the tug-of-war outcome of Linha: taps, decay, both outcomes, the
// duel opponent's parity rule, the escapes, the walk-back and the band.
#include <gtest/gtest.h>

#include "LineTestRig.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/Button.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

namespace {

// The line rig plus the player's rod controller and the other side of a tangle with bot `id`: its
// rod pivot 6 to the side, and its tail anchor riding 1 unit beside the player's kite.
struct Tangle {
    // Must stay declared before rig: members are built in declaration order, and the rig is
    // constructed from this world.
    TestWorld w;
    LineTestRig rig;
    Eixo* eixo = nullptr;
    engine::Transform* avatar = nullptr;
    engine::Transform* anchor0 = nullptr;
    engine::Transform* anchorN = nullptr;
    engine::Transform* botPivot = nullptr;
    engine::GameObject* panel = nullptr;
    engine::ui::RectTransform* hint = nullptr;
    engine::ui::RectTransform* marker = nullptr;
    engine::ui::RectTransform* walkBtn = nullptr;
    engine::Animator* anim = nullptr;
    // Counts the runs of the "Escape" template below, which reaches it through a captured this, so
    // the fixture must stay where it was built.
    int escapes = 0;
    int id;

    // The bot's slot is chosen by botId, while slot 0 of air belongs to the player, so botId must
    // lie between 1 and 12. The default length suits the tests that do not depend on the distance
    // band.
    explicit Tangle(int botId, float length = 24) : rig(w, length), id(botId) {
        auto& go = w.create("Eixo");
        eixo = &go.addComponent<Eixo>();
        eixo->eixoIni = rig.eixoIni;
        eixo->eixoFim = rig.eixoFim;
        eixo->barDuel = rig.bar;
        auto& av = w.create("Avatar");
        avatar = &av.transform();
        eixo->euT = avatar;
        anim = &av.addComponent<engine::Animator>();
        eixo->euAnim = anim;
        eixo->air.assign(13, nullptr);
        eixo->eixoBot.assign(13, nullptr);
        anchor0 = &w.create("Air0", &rig.eixoFim->gameObject()).transform();
        anchorN = &w.create("AirN", &rig.eixoFim->gameObject()).transform();
        // One unit apart is well inside the 4 units at which a tangle breaks by distance, so tests
        // that want an escape must move the anchors themselves.
        anchorN->setLocalPosition({1, 0, 0});
        botPivot = &w.create("BotPivot").transform();
        botPivot->setPosition({6, LineTestRig::kHandY, 0});
        eixo->air[0] = anchor0;
        eixo->air[static_cast<std::size_t>(id)] = anchorN;
        eixo->eixoBot[static_cast<std::size_t>(id)] = botPivot;
        for (int i = 0; i < 3; ++i) eixo->embP.push_back(&w.create("EmbP" + std::to_string(i)).transform());
        auto& canvas = *w.scene().findByName("Hud");
        panel = &w.create("TugPanel", &canvas);
        // Starts hidden so that a test can tell that the tangle itself switched it on.
        panel->setActive(false);
        eixo->embPack.push_back(panel);
        for (const char* n : {"Hint", "Arrow", "Marker"}) {
            auto& r = w.create(n, panel);
            // The order of the names fixes the indices: 0 is the hint, 1 the arrow and 2 the
            // marker.
            eixo->dispEmb.push_back(&r.addComponent<engine::ui::RectTransform>());
        }
        hint = eixo->dispEmb[0];
        marker = eixo->dispEmb[2];
        hint->setAnchoredPosition({1, 1});
        eixo->btn.assign(5, nullptr);
        auto& wb = w.create("WalkBack", &canvas);
        walkBtn = &wb.addComponent<engine::ui::RectTransform>();
        wb.addComponent<engine::ui::Image>();
        auto& b = wb.addComponent<engine::ui::Button>();
        UI_BIND(b.onPress, eixo, Eixo, puxTrasOn);
        UI_BIND(b.onRelease, eixo, Eixo, puxTrasOff);
        eixo->btn[4] = walkBtn;
        auto& tap = w.create("Tap", &canvas);
        tap.addComponent<engine::ui::RectTransform>();
        tap.addComponent<engine::ui::Image>();
        auto& tb = tap.addComponent<engine::ui::Button>();
        UI_BIND(tb.onClick, eixo, Eixo, puxEmbol);
        eixo->fx.push_back(engine::Template("Escape", [this](engine::Scene& s) -> engine::GameObject& {
            ++escapes;
            return s.create("EscapeFx");
        }));

        w.awake();
        Eixo::ativo = 1;  // after the creation of Eixo, which puts the rod at rest
        // Both sides start at 1, because the outcome tests recognise the side that lost its line
        // by a change to -1.
        Pipa::deda = 1;
        Invent::hp = 100;
        Invent::hpSave = 100;
        bb(id).ativo = 1;
        bb(id).deda = 1;
        w.steps(2);  // flying: the bar sits at 0.5
    }

    // Sets the shared tangle id directly instead of bringing the lines together, then runs one
    // step. That step counts toward the 0.2 s wait, so tests add it to their own.
    void start() {
        Eixo::embol = id;
        w.steps(1);
    }
    // Past the first 0.2 s, when the panel and the bar come alive.
    void startAndSettle() {
        start();
        // With the step in start() this makes 12 steps of 0.02 s, or 0.24 s, just past the wait.
        w.steps(11);
    }
    float bar() const { return rig.bar->fillAmount(); }
};

// Smoothstep weight for the expected decay. For example, u = 0.04 gives 0.0048 - 0.000128 =
// 0.004672, the share of the bar lost in that step.
float smooth(float u) { return 3 * u * u - 2 * u * u * u; }

}  // namespace

TEST(TangleTaps, RaiseTheBarByRange) {
    struct Case {
        float before, after;
    };
    // The gain depends on where the bar stands: 0.18 from 0.45, 0.1 from 0.5 and 0.08 from 0.3. An
    // empty bar gains nothing, and the result stops at 1.
    const Case cases[] = {{0.45f, 0.63f}, {0.5f, 0.6f}, {0, 0}, {0.3f, 0.38f}, {0.95f, 1}, {1, 1}};
    for (const Case& c : cases) {
        Tangle t(3);
        t.rig.bar->setFillAmount(c.before);
        // No step runs between setting the bar and reading it, because flight would put it back at
        // 0.5.
        t.w.press("@Eixo::puxEmbol");
        EXPECT_NEAR(t.bar(), c.after, 1e-5f) << c.before;
    }
}

TEST(TangleBar, DecaysOnlyAfterTheFirstMomentAndHoldsWhenFull) {
    {
        Tangle t(3);
        t.start();
        // Nine steps in all, 0.18 s, so still inside the wait; the three further steps below reach
        // 0.24 s.
        t.w.steps(8);
        EXPECT_FLOAT_EQ(t.bar(), 0.5f) << "nothing moves in the first 0.2 s";
        EXPECT_FALSE(t.panel->activeSelf());
        t.w.steps(3);
        EXPECT_LT(t.bar(), 0.5f);
        EXPECT_TRUE(t.panel->activeSelf());
        EXPECT_EQ(t.marker->anchorMin().x, t.marker->anchorMax().x);
    }
    // Pairs of bar value and decay rate: the rate doubles below a quarter, and a full bar does not
    // decay.
    for (auto [v, rate] : {std::pair{0.25f, 2.0f}, std::pair{0.2f, 4.0f}, std::pair{1.0f, 0.0f}}) {
        Tangle t(3);
        t.startAndSettle();
        // Only the bar's own decay here: the line would take a full bar as a win at once.
        t.rig.linha->setEnabled(false);
        t.rig.bar->setFillAmount(v);
        t.w.steps(1);
        // A bar of 0.25 at rate 2 falls to 0.25 * (1 - 0.004672) = 0.248832 in one step; 0.2 at
        // rate 4 falls to about 0.19636.
        float expect = v * (1 - smooth(rate * 0.02f));
        if (v < 0.25f && expect >= 0.25f) expect *= 1 - smooth(2 * 0.02f);
        if (v >= 1) expect = 1;
        EXPECT_FLOAT_EQ(t.bar(), expect) << v;
    }
}

TEST(TangleOutcome, AnUntouchedBarLosesTheLine) {
    Tangle t(3);
    t.start();
    // Starts at 1 for the step already run by start(). The limit of 1000 steps, 20 s, makes a
    // tangle that never ends fail instead of hanging.
    int steps = 1;
    while (Eixo::embol != 0 && steps < 1000) {
        t.w.steps(1);
        ++steps;
    }
    EXPECT_EQ(t.rig.linha->losses(), 1);
    EXPECT_EQ(Pipa::deda, -1);
    // Shows that the tangle ended by a lost line and not by an escape.
    EXPECT_EQ(Eixo::escape, 0);
    // About 5.9 s with a 0.02 s step (the 0.2 s wait included).
    EXPECT_NEAR(steps * 0.02f, 5.9f, 0.25f);
}

TEST(TangleOutcome, AFullBarCutsTheBotOnceAndEndsTheTangle) {
    Tangle t(3);
    t.startAndSettle();
    t.rig.bar->setFillAmount(1);  // a bar of 1 never decays
    t.w.steps(1);
    EXPECT_EQ(B03pip::deda, -1);
    EXPECT_EQ(B03lin::cutLin, 1);
    EXPECT_EQ(Eixo::embol, 0);
    // One more second of flight, to show that the win is counted once and not again on later
    // steps.
    t.w.steps(50);
    EXPECT_EQ(t.rig.linha->wins(), 1);
    EXPECT_EQ(Menu::xpShow, 10);
    EXPECT_EQ(Pipa::deda, 1);
    EXPECT_FLOAT_EQ(t.bar(), 0.5f) << "the flight resets the bar";
}

// The line takes a bar from nine tenths up as the win, and nothing below.
TEST(TangleOutcome, TheBarWinsFromNineTenthsUp) {
    for (auto [bar, wins] : {std::pair{0.9f, true}, std::pair{0.8999f, false}, std::pair{0.92f, true},
                             std::pair{0.5f, false}}) {
        SCOPED_TRACE(bar);
        Tangle t(3);
        t.startAndSettle();
        t.eixo->setEnabled(false);  // the bar keeps the value set: only the line judges it
        t.rig.bar->setFillAmount(bar);
        t.w.steps(1);
        EXPECT_EQ(t.rig.linha->wins(), wins ? 1 : 0);
        // An undecided bar leaves the tangle with bot 3 running; a win clears the id.
        EXPECT_EQ(Eixo::embol, wins ? 0 : 3);
        EXPECT_EQ(B03pip::deda, wins ? -1 : 1);
        EXPECT_EQ(t.rig.linha->losses(), 0);
    }
}

// The bar is over nine tenths in both cases, so the tangle ends either way. On an even second it
// ends with neither side cut and no win counted.
TEST(TangleOutcome, DuelOpponentIsCutOnlyOnOddSeconds) {
    for (int second : {10, 11}) {
        SCOPED_TRACE(second);
        Tangle t(bots::kDuelId);
        t.startAndSettle();
        Menu::clockS = second;
        t.rig.bar->setFillAmount(0.95f);
        t.w.steps(1);
        EXPECT_EQ(Eixo::embol, 0);
        EXPECT_EQ(t.rig.linha->losses(), 0);
        // The remainder doubles as the expected count: 11 gives one win, 10 gives none.
        EXPECT_EQ(t.rig.linha->wins(), second % 2);
        EXPECT_EQ(Propip::deda, second % 2 ? -1 : 1);
        t.w.steps(1);
        EXPECT_FLOAT_EQ(t.bar(), 0.5f);
    }
}

TEST(TangleEscape, ByDistanceOrHeightAfterTheFirstMoment) {
    struct Case {
        const char* name;
        engine::Vector3 playerAnchor, botAnchor;  // offsets from the player's kite at height 40
    };
    // Each case meets one condition only. The first keeps both anchors at height 40 but 4.5 apart;
    // the second puts them at 37.5 and 36.5, only 1 apart.
    const Case cases[] = {{"sides more than 4 apart", {0, 0, 0}, {4.5f, 0, 0}},
                          {"knot below 38", {0, -2.5f, 0}, {0, -3.5f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tangle t(5);
        t.anchor0->setLocalPosition(c.playerAnchor);
        t.anchorN->setLocalPosition(c.botAnchor);
        t.start();
        t.w.steps(8);
        EXPECT_EQ(Eixo::embol, 5) << "no escape in the first 0.2 s";
        t.w.steps(4);
        EXPECT_EQ(Eixo::embol, 0);
        EXPECT_EQ(Eixo::escape, 1);
        EXPECT_EQ(t.escapes, 1);
        // An escape counts as neither a win nor a loss.
        EXPECT_EQ(t.rig.linha->wins() + t.rig.linha->losses(), 0);
        t.w.steps(12);
        EXPECT_EQ(Eixo::escape, 0) << "the escape flag clears 0.2 s later, out of the tangle";
    }
}

TEST(TangleEscape, ATangleWithinTheEscapeTimeWaitsForIt) {
    Tangle t(5);
    // At 5 apart the tangle breaks as soon as the wait is over, so the 0.2 s escape flag is still
    // up when startAndSettle() returns at 0.24 s.
    t.anchorN->setLocalPosition({5, 0, 0});
    t.startAndSettle();
    ASSERT_EQ(Eixo::escape, 1);
    Eixo::embol = 5;  // caught again at once
    // The anchors are still 5 apart and only 0.06 s passes, so the flag from the first escape has
    // not run out.
    t.w.steps(3);
    EXPECT_EQ(Eixo::embol, 5) << "no escape test while the flag is up";
    EXPECT_EQ(t.escapes, 1);
}

TEST(TangleWalkBack, ButtonAlwaysAndKeyCOutsideTheLockout) {
    struct Case {
        const char* name;
        bool button, key;
        float colEx;
        bool walks;
    };
    const Case cases[] = {
        {"button", true, false, 0, true},
        {"button during the lockout", true, false, 0.2f, true},
        {"key C", false, true, 0, true},
        {"key C during the lockout", false, true, 0.2f, false},
        {"nothing held", false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tangle t(2);
        MovPlayer::colEx = c.colEx;
        t.startAndSettle();
        // Taken after settling, so that only the ten steps with the input held are measured.
        const engine::Vector3 p0 = t.avatar->position();
        if (c.button) t.w.down("WalkBack");
        if (c.key) engine::Keyboard::setKey(engine::Key::C, true);
        t.w.steps(10);
        // Walking back goes toward negative z, so the difference is positive.
        const float moved = p0.z - t.avatar->position().z;
        if (c.walks) {
            // Ten steps at 1.6 units per second make 0.32; the tolerance is a little over the
            // 0.032 of a single step.
            EXPECT_NEAR(moved, 10 * 1.6f * 0.02f, 0.04f);
            EXPECT_EQ(t.anim->getInteger(Eixo::kExY), -1);
        } else {
            EXPECT_FLOAT_EQ(moved, 0);
            EXPECT_EQ(t.anim->getInteger(Eixo::kExY), 0);
        }
        if (c.button) {
            EXPECT_EQ(t.walkBtn->localScale(), (engine::Vector3{0.9f, 0.9f, 0}));
            t.w.up("WalkBack");
            // Checked without a step in between: the release handler itself restores the size.
            EXPECT_EQ(t.walkBtn->localScale(), (engine::Vector3{1, 1, 0}));
        }
        // The key state is set through a static call and does not belong to this fixture, so the
        // key is let go before the next case.
        engine::Keyboard::setKey(engine::Key::C, false);
    }
}

TEST(TangleStep, ReelsInStopsTheActionsAndKeepsBandFiveUntilBelow120) {
    Tangle t(8, 130);
    Eixo::vai = Eixo::puxa = true;
    t.w.steps(3);  // flying: band 5
    ASSERT_EQ(Eixo::distInt, 5);
    // Read after the flying steps, since the reel-in is measured from where the tangle begins.
    const float z0 = t.rig.eixoFim->localPosition().z;
    Menu::clockS = 0;
    t.rig.bar->setFillAmount(0.5f);
    Eixo::embol = 8;
    for (int i = 0; i < 5; ++i) {
        // Halfway is below the winning nine tenths and is renewed before each step, so decay
        // cannot add up to a loss.
        t.rig.bar->setFillAmount(0.5f);  // keep the tug-of-war undecided
        t.w.steps(1);
    }
    EXPECT_FALSE(Eixo::vai);
    EXPECT_FALSE(Eixo::puxa);
    // Five steps of 0.02 take in 0.1, one unit per second. From about 130 the line stays well
    // above 120, so band 5 has to hold.
    EXPECT_NEAR(t.rig.eixoFim->localPosition().z, z0 - 5 * 0.02f, 1e-3f);
    EXPECT_EQ(Eixo::distInt, 5) << "a tangle never enters band 5 nor leaves it above 120";
    EXPECT_EQ(t.anim->getInteger(Eixo::kPipAct), 4);
}
