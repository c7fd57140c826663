// The bot rod moves: rates by line-length band, the dive wiggle, the pull and the post-pull spin.
#include <gtest/gtest.h>

#include "BotRig.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"

using engine::Vector3;

namespace {

float pitchOf(const BotRig& r) {
    float x = r.euler().x;
    return x > 180 ? x - 360 : x;
}

// One dive step sets veloP to dt times the band's dive pitch; the band's lower bound belongs to it, and
// a roll of exactly 90 or 270 takes the weaker row.
TEST(BotControlRodMoves, DivePitchByBandAndRoll) {
    struct Case {
        float len, roll, pitchPerSecond;
    };
    const Case cases[] = {
        {24.9f, 0, -3.2f}, {25, 0, -2.8f}, {49.9f, 0, -2.8f}, {50, 0, -1.6f}, {75, 0, -0.8f}, {100, 0, -0.4f},
        {140, 0, -0.4f},   {30, 180, -8.8f}, {30, 90, -2.8f},  {30, 270, -2.8f}, {30, 91, -8.8f}, {30, 269, -8.8f},
        {60, 120, -6.6f},  {80, 200, -5.2f}, {120, 100, -4.8f}, {20, 150, -9.2f},
    };
    for (const Case& c : cases) {
        TestWorld w;
        BotRig r(w, 2);
        r.rod(330, 0, c.roll, c.len);
        r.board().action = 2;
        w.steps(1);
        EXPECT_EQ(r.board().action, 2);
        EXPECT_NEAR(r.ctl.veloP(), 0.02f * c.pitchPerSecond, 1e-6f) << c.len << " roll " << c.roll;
    }
}

TEST(BotControlRodMoves, DiveWiggleAlternatesTwoHalvesOf0_45Seconds) {
    TestWorld w;
    BotRig r(w, 4);
    auto& flyerAnim = r.flyer.addComponent<engine::Animator>();
    auto& kiteAnim = r.end.addComponent<engine::Animator>();
    r.ctl.botAnim = &flyerAnim;
    r.ctl.pipAnim = &kiteAnim;
    w.awake();
    r.rod(330, 0, 0, 60);
    r.board().action = 2;
    w.steps(1);
    EXPECT_EQ(r.ctl.desbDir(), 1);
    EXPECT_EQ(flyerAnim.getInteger(BotEixo::kPipAct), 6);
    EXPECT_EQ(kiteAnim.getInteger(BotEixo::kAct), 3);
    const float yaw1 = r.euler().y;
    EXPECT_GT(yaw1, 180.0f);  // the first half wiggles to negative yaw
    w.steps(22);              // 0.46 s
    EXPECT_EQ(r.ctl.desbDir(), 2);
    EXPECT_EQ(flyerAnim.getInteger(BotEixo::kPipAct), 7);
    EXPECT_EQ(kiteAnim.getInteger(BotEixo::kAct), 4);
    w.steps(23);  // past 0.9 s: the timer wrapped
    EXPECT_LT(r.ctl.desbTime(), 0.05f);
    EXPECT_EQ(r.ctl.desbDir(), 2);
    w.steps(1);
    EXPECT_EQ(r.ctl.desbDir(), 1);
    // Without an attack the dive lets the line out at 2 per second.
    EXPECT_NEAR(r.length(), 60 + 47 * 0.02f * 2, 1e-3f);
}

TEST(BotControlRodMoves, CloseAttackPullKeepsTheLineButPitchesUp) {
    TestWorld w;
    BotRig r(w, 1);
    r.readyToAttack(10);
    // The player's kite along the rod, 10 past the bot's kite: linJard is the line plus 10.
    const Vector3 dir = (r.kite() - r.pivot.transform().position()).normalized();
    r.playerKite.transform().setPosition(r.kite() + dir * 10);
    w.steps(1);
    EXPECT_EQ(r.board().action, 1);
    EXPECT_NEAR(r.length(), 60 + 10 * 0.2f * 0.02f, 1e-3f);  // only the attack's easing
    EXPECT_LT(r.ctl.veloP(), 0.0f);                          // eased toward the band's pull pitch
}

TEST(BotControlRodMoves, PullEasesItsPitchTargetAndSetsTheSpinDirection) {
    for (auto [roll, dir] : {std::pair{10.0f, -1}, {179.0f, -1}, {181.0f, 1}, {300.0f, 1}}) {
        TestWorld w;
        BotRig r(w, 3);
        r.rod(330, 0, roll, 60);
        r.board().action = 1;
        w.steps(1);
        EXPECT_NEAR(r.ctl.veloP(), -0.26f * 2 * 0.02f, 1e-6f);  // from 0 toward -0.26 per step at rate 2
        EXPECT_NEAR(r.length(), 60 - 0.08f, 1e-3f);
        EXPECT_EQ(r.ctl.angCol(), dir) << roll;
    }
}

TEST(BotControlRodMoves, PostPullSpinRollsAwayFromTheLastPullAndReRollsAfter2Seconds) {
    for (auto [roll, sign] : {std::pair{20.0f, 1.0f}, {200.0f, -1.0f}}) {
        TestWorld w;
        BotRig r(w, 5);
        r.rod(330, 0, roll, 30);
        r.board().action = 1;
        w.steps(1);
        r.board().action = 3;
        const float before = r.euler().z;
        w.steps(1);
        float d = r.euler().z - before;
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        EXPECT_GT(d * sign, 0.5f) << roll;  // about 300 degrees per second in the [25, 50) band
        // The line grows 1 per second while spinning; after 2 s the short-line list picks a let-out.
        w.steps(97);
        EXPECT_EQ(r.board().action, 3);
        w.steps(4);
        EXPECT_EQ(r.board().action, 4);
        EXPECT_FLOAT_EQ(r.ctl.tempPp(), 0.0f);
    }
}

TEST(BotControlRodMoves, LetOutAndReelInAt4PerSecondReelSpinsOnScreenOrForTheOpponent) {
    for (int id : {2, 12}) {
        for (auto [action, sign] : {std::pair{4, 1.0f}, {5, -1.0f}}) {
            TestWorld w;
            BotRig r(w, id);
            r.board().ativo = 1;
            auto& spin = w.create("Spin");
            r.ctl.carrGir = &spin.transform();
            r.rod(335, 0, 0, 60);
            r.board().action = action;
            w.steps(10);
            EXPECT_NEAR(r.length(), 60 + sign * 0.8f, 1e-3f);
            EXPECT_EQ(r.ctl.estab(), 1);
            // No flyer renderer: a city reel is off screen and stays still.
            const float turned = engine::Quaternion::Angle(engine::Quaternion::identity(), spin.transform().rotation());
            if (id == 12) {
                EXPECT_NEAR(turned, 44.0f, 0.1f);
            } else {
                EXPECT_FLOAT_EQ(turned, 0.0f);
            }
        }
    }
}

TEST(BotControlRodMoves, StabiliserLevelsTheRollAndSettlesIntoTheWind) {
    TestWorld w;
    BotRig r(w, 7);
    r.rod(320, 20, 40, 60);
    r.board().action = 0;
    w.steps(1);  // the stabilise move sets estab for the next step
    w.steps(100);
    const Vector3 e = r.euler();
    EXPECT_LT(e.z, 40.0f);
    EXPECT_GT(pitchOf(r), -40.0f);  // toward pitch 335 (-25)
    EXPECT_LT(e.y, 20.0f);          // toward the wind heading 0
}

}  // namespace
