#include <gtest/gtest.h>

#include <cmath>

#include "RodRig.h"
#include "game/session/Menu.h"

using engine::Vector3;

TEST(Rod, RestPoseEveryStepWhileTheFlightIsOff) {
    RodRig r;
    r.fly(50, {300, 90, 40});
    Eixo::ativo = 0;
    Eixo::vai = Eixo::puxa = Eixo::desb = true;
    Eixo::embol = 4;
    Menu::vento = 90;
    r.steps(1);
    EXPECT_EQ(r.end->localPosition(), (Vector3{0, 0, 1}));
    EXPECT_TRUE(r.pivot->rotation() == engine::Quaternion::Euler(340, 90, 0));
    EXPECT_FLOAT_EQ(Eixo::dist, 1);
    EXPECT_EQ(Eixo::distInt, 1);
    EXPECT_FALSE(Eixo::vai || Eixo::puxa || Eixo::desb);
    EXPECT_EQ(Eixo::embol, 0);
}

TEST(Rod, LetOutStopsAt180) {
    RodRig r;
    r.fly(170);
    Eixo::vai = true;
    r.steps(200);
    EXPECT_GE(Eixo::dist, 180.0f);
    EXPECT_LT(Eixo::dist, 180.0f + 4 * 0.02f + 1e-3f);  // one step may end slightly above
    EXPECT_EQ(Eixo::distInt, 5);
}

TEST(Rod, ReelInStopsBelowHalfAUnitAndClearsItself) {
    RodRig r;
    r.fly(3);
    Eixo::vem = true;
    r.steps(200);
    EXPECT_FALSE(Eixo::vem);
    EXPECT_LT(Eixo::dist, 0.5f);
    EXPECT_GT(Eixo::dist, 0.5f - 4 * 0.02f - 1e-3f);
    EXPECT_EQ(Eixo::distInt, 0);
}

// A pull held on a short line must not draw the kite through the hand: the line stops shortening
// at the minimum length instead of passing zero and "growing" on the other side.
TEST(Rod, PullNeverDrawsTheKiteThroughTheHand) {
    RodRig r;
    r.fly(2);
    Eixo::puxa = true;
    float longest = 0;
    for (int i = 0; i < 500; ++i) {
        r.steps(1);
        longest = std::max(longest, Eixo::dist);
        ASSERT_GT(r.end->localPosition().z, 0.4f) << "step " << i;
    }
    EXPECT_LE(longest, 2.0f + 1e-4f);
    EXPECT_LT(Eixo::dist, 0.6f);
}

TEST(Rod, ReleasingPullSpinsOnlyWithTheSpinOption) {
    RodRig r;
    r.fly(20);
    r.eixo->puxaOn();
    r.steps(10);
    r.eixo->puxaOff();
    r.steps(1);
    EXPECT_TRUE(r.eixo->spinning());

    r.fly(20);
    r.eixo->rodaOn();  // option off
    EXPECT_EQ(r.eixo->spinOption(), 1);
    r.eixo->puxaOn();
    r.steps(10);
    r.eixo->puxaOff();
    r.steps(1);
    EXPECT_FALSE(r.eixo->spinning());
    EXPECT_TRUE(r.eixo->stabilising());
}

// The spin lasts over 2 s and then ends on the first step whose roll lies in (0, 45) or (315, 360).
TEST(Rod, SpinEndsAfterTwoSecondsWithTheRollNearlyLevel) {
    RodRig r;
    r.fly(20);
    r.eixo->puxaOn();
    r.steps(5);
    r.eixo->puxaOff();
    int stepsSpun = 0;
    float rollAtEnd = -1;
    for (int i = 0; i < 400 && rollAtEnd < 0; ++i) {
        float rollBefore = r.roll();  // the step reads the roll before it turns the rod
        r.steps(1);
        if (r.eixo->spinning())
            ++stepsSpun;
        else
            rollAtEnd = rollBefore;
    }
    EXPECT_GE(stepsSpun, 100);  // 2 s of 0.02 s steps
    ASSERT_GE(rollAtEnd, 0);
    EXPECT_TRUE((rollAtEnd > 0 && rollAtEnd < 45) || (rollAtEnd > 315 && rollAtEnd < 360)) << rollAtEnd;
}

TEST(Rod, DiveRollsTowardTheSticksEightDirections) {
    struct Case {
        float x, y, roll;
    } cases[] = {{0, 100, 0},      {-80, 80, 45},  {-100, 0, 90},  {-80, -80, 135},
                 {0, -100, 180},   {80, -80, 225}, {100, 0, 270},  {80, 80, 315},
                 {24, 100, 0},     {100, -24, 270}};
    for (const Case& c : cases) {
        RodRig r;
        r.fly(150);
        Eixo::desb = true;
        r.knob->setLocalPosition(Vector3{c.x, c.y, 0});
        r.steps(80);
        EXPECT_EQ(r.eixo->diveControl(), 1);
        EXPECT_LT(angleGap(r.roll(), c.roll), 8.0f) << c.x << "," << c.y << " roll " << r.roll();
    }
}

TEST(Rod, DeadZoneAndTheExactEdgeOfIt) {
    RodRig r;
    r.fly(150);
    Eixo::desb = true;
    r.knob->setLocalPosition(Vector3{100, 0, 0});
    r.steps(15);
    ASSERT_EQ(r.eixo->diveControl(), 1);
    // Exactly on +25 with the other coordinate inside: the control keeps its value and no
    // direction applies, so the roll holds.
    r.knob->setLocalPosition(Vector3{25, 0, 0});
    float held = r.roll();
    r.steps(10);
    EXPECT_EQ(r.eixo->diveControl(), 1);
    EXPECT_LT(angleGap(r.roll(), held), 1.0f);
    // Inside the dead zone the kite levels its roll again (toward 0 from the right-hand side).
    r.knob->setLocalPosition(Vector3{10, -10, 0});
    r.steps(600);
    EXPECT_EQ(r.eixo->diveControl(), 0);
    EXPECT_LT(angleGap(r.roll(), 0), 10.0f);
}

TEST(Rod, DiveOnlyWhileNeitherPullNorReelIn) {
    RodRig r;
    r.fly(100);
    Eixo::desb = true;
    Eixo::vem = true;
    r.knob->setLocalPosition(Vector3{100, 0, 0});
    r.steps(40);
    EXPECT_LT(angleGap(r.roll(), 0), 1.0f);
}

TEST(Rod, BandKeepsItsValueAtExactBoundaries) {
    struct Case {
        float length;
        int before, after;
    } cases[] = {{30, 1, 1}, {30, 4, 4}, {60, 2, 2}, {60, 5, 5}, {90, 3, 3}, {90, 1, 1}, {120, 4, 4},
                 {120, 2, 2}, {29.9f, 3, 1}, {30.1f, 1, 2}, {60.1f, 1, 3}, {90.1f, 1, 4}, {120.1f, 1, 5},
                 {0.4f, 3, 0}, {0.5f, 0, 1}};
    for (const Case& c : cases) {
        RodRig r;
        r.fly(c.length, {0, 0, 0});
        Eixo::distInt = c.before;
        r.steps(1);
        EXPECT_EQ(Eixo::distInt, c.after) << c.length << " from " << c.before;
    }
}

TEST(Rod, SceneryHitFreezesTheReelAndTheBand) {
    RodRig r;
    r.fly(45);
    r.steps(1);
    ASSERT_EQ(Eixo::distInt, 2);
    Pipa::hit = true;
    for (int i = 0; i < 50; ++i) {
        Eixo::vai = true;  // holding let out
        r.steps(1);
    }
    EXPECT_FALSE(Eixo::vai);
    EXPECT_NEAR(Eixo::dist, 45, 1e-3);
    EXPECT_EQ(Eixo::distInt, 2);
}

TEST(Rod, WalkingOrControlsOffClearEveryAction) {
    for (int variant = 0; variant < 2; ++variant) {
        RodRig r;
        r.fly(50);
        if (variant == 0)
            r.cctr->setMinMoveDistance(0);  // the director lets the avatar walk
        else
            Menu::movOff = 1;
        Eixo::vai = Eixo::vem = Eixo::puxa = Eixo::desb = true;
        r.steps(1);
        EXPECT_FALSE(Eixo::vai || Eixo::vem || Eixo::puxa || Eixo::desb) << variant;
        EXPECT_FALSE(r.eixo->spinning());
        r.steps(1);  // with nothing held the kite only stabilises
        EXPECT_TRUE(r.eixo->stabilising());
        Menu::movOff = 0;
    }
}

TEST(Rod, PressingAnActionClearsTheDiveRequest) {
    RodRig r;
    r.fly(50);
    for (auto press : {&Eixo::vaiOn, &Eixo::vemOn, &Eixo::puxaOn}) {
        Eixo::desb = true;
        Eixo::susp = true;
        (r.eixo->*press)();
        EXPECT_FALSE(Eixo::desb);
        EXPECT_FALSE(Eixo::susp);
    }
}

TEST(Rod, DiveStickGoesHomeTwoSecondsAfterADive) {
    RodRig r;
    r.fly(50);
    r.base->setAnchoredPosition({300, 100});
    r.steps(99);
    EXPECT_EQ(r.base->anchoredPosition().x, 300);
    r.steps(5);
    EXPECT_EQ(r.base->anchoredPosition().x, -120);
    EXPECT_EQ(r.base->anchoredPosition().y, 20);
    // One coordinate on its home value keeps the base where it is.
    r.base->setAnchoredPosition({-120, 100});
    r.steps(200);
    EXPECT_EQ(r.base->anchoredPosition().y, 100);
}
