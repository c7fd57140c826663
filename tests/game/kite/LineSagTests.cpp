// The sag kernel shared by every kite line, and the player's line choosing its sag row and bow.
#include <gtest/gtest.h>

#include "LineTestRig.h"
#include "game/kite/Eixo.h"
#include "game/session/Invent.h"
#include "game/shared/LineSag.h"

using linesag::Row;

// Points 1 and 19 share entry 0, and point 11 takes entry 8 just as point 9 does, so only point 10
// uses entry 9. Point 0 and points 20 to 24 get -1, meaning no entry, so a caller has to test for
// that before indexing a row.
TEST(LineSagKernel, PointsMirrorAroundTheDeepestPoint) {
    EXPECT_EQ(linesag::targetIndex(0), -1);
    EXPECT_EQ(linesag::targetIndex(1), 0);
    EXPECT_EQ(linesag::targetIndex(10), 9);
    EXPECT_EQ(linesag::targetIndex(11), 8);
    EXPECT_EQ(linesag::targetIndex(19), 0);
    for (int k = 20; k < 25; ++k) EXPECT_EQ(linesag::targetIndex(k), -1);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(linesag::targetIndex(k), linesag::targetIndex(20 - k));
}

TEST(LineSagKernel, RowsAtTheirEnds) {
    EXPECT_EQ(linesag::row(Row::Zero, false).velo, 1);
    EXPECT_EQ(linesag::row(Row::Zero, true).vy[9], 0);
    EXPECT_FLOAT_EQ(linesag::row(Row::A, false).vy[0], -0.04f);
    EXPECT_FLOAT_EQ(linesag::row(Row::A, true).vy[8], -0.19f);
    EXPECT_FLOAT_EQ(linesag::row(Row::A, true).vy[9], -0.19f);
    EXPECT_FLOAT_EQ(linesag::row(Row::E, false).vy[9], -1.07f);
    EXPECT_FLOAT_EQ(linesag::row(Row::E, true).vy[0], -0.28f);
    for (Row r : {Row::A, Row::B, Row::C, Row::D, Row::E}) {
        EXPECT_EQ(linesag::row(r, false).velo, 0.8f);
        EXPECT_EQ(linesag::row(r, true).velo, 2.0f);
    }
}

// Each 45 degree sector excludes both of its ends. A roll of 45.1 gives 25 and 44.9 gives 0, but
// exactly 45 returns false, as do 0, 360 and negative rolls. Past 180 the targets repeat with the
// opposite sign: 170 gives 135 and 190 gives -135.
TEST(LineSagKernel, BowSectorsHaveOpenBounds) {
    struct Case {
        float roll;
        bool applies;
        float target;
    };
    const Case cases[] = {
        {0, true, 0},      {44.9f, true, 0},  {45, false, 0},   {45.1f, true, 25},  {90, false, 0},
        {90.5f, true, 75}, {135, false, 0},   {170, true, 135}, {180, false, 0},    {190, true, -135},
        {225, false, 0},   {250, true, -75},  {270, false, 0},  {300, true, -25},   {315, false, 0},
        {359.9f, true, 0}, {360, false, 0},   {-1, false, 0},
    };
    for (const Case& c : cases) {
        // 999 is not a target of any sector, so a call that returns true without writing t fails
        // the comparison below.
        float t = 999;
        EXPECT_EQ(linesag::bowTarget(c.roll, t), c.applies) << c.roll;
        if (c.applies) {
            EXPECT_EQ(t, c.target) << c.roll;
        }
    }
    // On a bound the bow holds; released, it eases back to 0 at rate 4 (plain numbers, no wrap).
    EXPECT_EQ(linesag::stepBow(33, true, 90, 0.02f), 33);
    // While pulling, the rate is 2, so a 0.02 s step covers 0.04 of the way: from 0 toward -135
    // that is -5.4.
    EXPECT_FLOAT_EQ(linesag::stepBow(0, true, 190, 0.02f), -135 * 0.04f);
    EXPECT_FLOAT_EQ(linesag::stepBow(100, false, 190, 0.02f), 100 - 100 * 0.08f);
    // Rate 4 times 0.3 s is 1.2 of the way. The fraction has to be capped at 1, or the bow would
    // swing past 0 to -20.
    EXPECT_EQ(linesag::stepBow(100, false, 190, 0.3f), 0) << "a long step lands on the target";
}

namespace {

struct Line {
    // Must be declared before rig, because members are built in declaration order and rig creates
    // its objects in this world.
    TestWorld w;
    LineTestRig rig{w, 24};
    Line() {
        // The rig has no Eixo component, so the tests write these statics themselves. The rod end
        // stays 24 units out whatever dist says.
        Eixo::ativo = 1;
        Eixo::dist = 20;
        Eixo::distInt = 1;
        Invent::hp = 100;
        w.awake();
        w.steps(1);
    }
    // One line step with the given length, band and holds; returns the row chosen for the next step.
    const linesag::Targets& step(float d, int band, bool puxa = false, bool vem = false) {
        // All four inputs are written on every call, so a hold from an earlier step cannot leak
        // into the next one.
        Eixo::dist = d;
        Eixo::distInt = band;
        Eixo::puxa = puxa;
        Eixo::vem = vem;
        w.steps(1);
        return rig.linha->sag();
    }
};

// Both fields are needed: velo alone cannot tell rows A to E apart.
bool same(const linesag::Targets& a, const linesag::Targets& b) { return a.vy == b.vy && a.velo == b.velo; }

}  // namespace

// Lengths below 5 give Zero, and band 1 gives A between 5 and 10 and B between 10 and 25. Bands 2
// and 3 give C and D, bands 4 and 5 give E. On a bound, or from 25 up in band 1, nothing is chosen
// and the old row stays. Pulling tightens any row but Zero; reeling in tightens A but not B.
TEST(LineSagRows, ChosenByLengthAndBandWithOpenBounds) {
    struct Case {
        const char* name;
        float d;
        int band;
        bool puxa, vem;
        Row before;
        bool beforeTaut;
        Row after;
        bool afterTaut;
    };
    const Case cases[] = {
        {"short line hangs straight", 4.9f, 1, true, false, Row::B, false, Row::Zero, false},
        {"exactly 5 keeps the row", 5, 1, false, false, Row::B, false, Row::B, false},
        {"just above 5", 5.01f, 1, false, false, Row::B, false, Row::A, false},
        {"reeling in tightens a short line", 7, 1, false, true, Row::B, false, Row::A, true},
        {"pulling tightens a short line", 7, 1, true, false, Row::B, false, Row::A, true},
        {"exactly 10 keeps the row", 10, 1, false, false, Row::A, false, Row::A, false},
        {"just above 10", 10.01f, 1, false, false, Row::A, false, Row::B, false},
        {"reeling in leaves a middle line slack", 12, 1, false, true, Row::A, false, Row::B, false},
        {"pulling a middle line", 12, 1, true, false, Row::A, false, Row::B, true},
        {"exactly 25 keeps the row", 25, 1, false, false, Row::A, false, Row::A, false},
        {"25 to 30 in band 1 keeps band 2's row", 27, 1, false, false, Row::C, false, Row::C, false},
        {"band 2", 45, 2, false, false, Row::B, false, Row::C, false},
        {"band 3 pulled", 75, 3, true, false, Row::B, false, Row::D, true},
        {"band 4", 100, 4, false, false, Row::B, false, Row::E, false},
        {"band 5 pulled", 150, 5, true, false, Row::B, false, Row::E, true},
        {"band 0 selects nothing beyond the length", 0.3f, 0, false, false, Row::B, false, Row::Zero, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new line per case, because the row it holds is part of what the next step returns.
        Line l;
        // Bring the line to the row it had before.
        switch (c.before) {
            case Row::A: l.step(7, 1, c.beforeTaut); break;
            case Row::B: l.step(20, 1, c.beforeTaut); break;
            case Row::C: l.step(45, 2, c.beforeTaut); break;
            default: FAIL() << "set-up row not covered";
        }
        // Checks the set-up first: a case that expects the row to be kept means nothing if the
        // line never had it.
        ASSERT_TRUE(same(l.rig.linha->sag(), linesag::row(c.before, c.beforeTaut)));
        EXPECT_TRUE(same(l.step(c.d, c.band, c.puxa, c.vem), linesag::row(c.after, c.afterTaut)));
    }
}

TEST(LineSagRows, BowFollowsTheRodRollWhilePulling) {
    Line l;
    l.rig.eixoIni->setLocalRotation(engine::Quaternion::Euler(0, 0, 100));
    l.step(20, 1, true);
    // Roll 100 lies between 90 and 135, so the target is 75 and one pulling step from 0 gives 3.
    EXPECT_FLOAT_EQ(l.rig.linha->bow(), 75 * 0.04f);
    const float held = l.rig.linha->bow();
    l.rig.eixoIni->setLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    l.step(20, 1, true);
    EXPECT_FLOAT_EQ(l.rig.linha->bow(), held) << "exactly 90 holds the bow";
    l.step(20, 1, false);
    EXPECT_FLOAT_EQ(l.rig.linha->bow(), held * (1 - 0.08f));
    // The new bow rolls the line in the next step.
    l.step(20, 1, false);
    // The roll lags the bow by one step. It shows 2.76, which is 3 * 0.92, although this same step
    // has already eased the bow on to about 2.54.
    EXPECT_NEAR(l.rig.linha->linT->localEulerAngles().z, held * (1 - 0.08f), 1e-3f);
}
