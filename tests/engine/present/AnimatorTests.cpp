/*
 * Tests how an animator picks states from its parameters and how two components turn parameters
 * into rotations. Parameters are written first and then a frame is run, since states change during
 * evaluation and not on the write. Each layer takes its first state with matching conditions, in
 * the order added, or else its default. The ParamPose test hangs both components on one animator
 * and checks the angles they produce.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParamPose.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Hashed at compile time; the tests mix these with plain names, since both reach the same
// parameter.
constexpr std::uint32_t PipAct = Animator::hash("PipAct");
constexpr std::uint32_t ExY = Animator::hash("ExY");

// The avatar's base layer as a scene builder would give it.
Animator& avatar(TestWorld& w) {
    auto& a = w.create("Avatar").addComponent<Animator>();
    // Idle has no conditions and is the layer's fallback, so being added first does not let it
    // shadow the others. Among the rest the order is the priority: InAir, AndaTras, Jump, Kite.
    a.addState(0, "Idle");
    a.addState(0, "InAir", [](const Animator& an) { return an.getBool("Grounded") == false && an.getFloat("FallY") < -0.1f; });
    a.addState(0, "AndaTras", {AnimCondition::eq("ExY", -1)});
    a.addState(0, "Jump", {AnimCondition::isTrue("Jump")});
    // Both bounds are inclusive, so PipAct 1 to 8 selects Kite and 9 does not.
    a.addState(0, "Kite", {AnimCondition::ge("PipAct", 1), AnimCondition::le("PipAct", 8)});
    // An unwritten bool reads as false, so Grounded is set before awake to start the avatar on the
    // ground.
    a.setBool("Grounded", true);
    w.awake();
    return a;
}

}  // namespace

TEST(Animator, HashIsStableAndNamedAndHashedAccessMeetTheSameParameter) {
    static_assert(Animator::hash("PipAct") == nameHash("PipAct"));
    static_assert(Animator::hash("") == 2166136261u);  // FNV-1a offset basis
    static_assert(Animator::hash("a") == 0xe40c292cu);
    TestWorld w;
    auto& a = w.create("A").addComponent<Animator>();
    a.setInteger(PipAct, 4);
    EXPECT_EQ(a.getInteger("PipAct"), 4);
    a.setFloat("LookX", -0.25f);
    EXPECT_EQ(a.getFloat(Animator::hash("LookX")), -0.25f);
    // Reading a parameter that was never written gives zero or false, not an error.
    EXPECT_EQ(a.getInteger("Missing"), 0);
    EXPECT_FALSE(a.getBool("Missing"));
}

TEST(Animator, FirstMatchingStateWinsElseTheDefault) {
    TestWorld w;
    Animator& a = avatar(w);
    struct Case {
        int pipAct, exY;
        bool grounded;
        float fallY;
        const char* state;
    };
    const Case cases[] = {
        {0, 0, true, 0, "Idle"},
        {0, -1, true, 0, "AndaTras"},
        {3, -1, true, 0, "AndaTras"},  // listed before "Kite": first match wins
        {3, 0, true, 0, "Kite"},
        {9, 0, true, 0, "Idle"},       // out of the range: back to the default
        {3, -1, false, -2, "InAir"},   // before both
        {0, 0, false, 0, "Idle"},      // ungrounded but not falling
    };
    for (const Case& c : cases) {
        // Parameters keep their values between cases, so each case writes all four.
        a.setInteger(PipAct, c.pipAct);
        a.setInteger(ExY, c.exY);
        a.setBool("Grounded", c.grounded);
        a.setFloat("FallY", c.fallY);
        w.frames(1);
        EXPECT_TRUE(a.currentState(0).isName(c.state)) << c.pipAct << "," << c.exY << " got " << a.currentState(0).name;
    }
}

TEST(Animator, StateTimeRunsWithSpeedAndRestartsOnEntry) {
    TestWorld w;
    Animator& a = avatar(w);
    a.setBool("Grounded", false);
    a.setFloat("FallY", -1);
    // The frame that enters a state leaves its time at 0. The next 30 frames of 1/60 s add 0.5 s,
    // and 30 more at speed 2 add 1 s, giving 1.5.
    w.frames(1);  // enter
    ASSERT_TRUE(a.currentState(0).isName("InAir"));
    w.frames(30);
    EXPECT_NEAR(a.currentState(0).time, 0.5f, 1e-3f);
    a.setSpeed(2);
    w.frames(30);
    EXPECT_NEAR(a.currentState(0).time, 1.5f, 1e-3f);
    // One grounded frame leaves InAir and the next enters it again, which restarts its time at 0
    // instead of resuming from 1.5.
    a.setBool("Grounded", true);
    w.frames(1);
    a.setBool("Grounded", false);
    w.frames(1);
    EXPECT_EQ(a.currentState(0).time, 0.0f);
}

TEST(Animator, ParametersWrittenWhileDisabledAreKeptAndStatesFreeze) {
    TestWorld w;
    Animator& a = avatar(w);
    a.setEnabled(false);
    a.setInteger(ExY, -1);
    a.setTrigger("Jump");
    w.frames(3);
    EXPECT_TRUE(a.currentState(0).isName("Idle")) << "a disabled animator does not evaluate";
    EXPECT_EQ(a.getInteger(ExY), -1);
    EXPECT_TRUE(a.getBool("Jump")) << "a trigger waits for an evaluation";
    a.setEnabled(true);
    // AndaTras comes before Jump, so ExY must go back to 0 or it would win the evaluation and Jump
    // would not be entered.
    a.setInteger(ExY, 0);
    w.frames(1);
    EXPECT_TRUE(a.currentState(0).isName("Jump"));
    EXPECT_FALSE(a.getBool("Jump")) << "entering the state consumed the trigger";
}

TEST(Animator, TriggerNotUsedIsClearedAtTheEndOfTheFrame) {
    TestWorld w;
    Animator& a = avatar(w);
    a.setInteger(ExY, -1);  // AndaTras shadows Jump
    a.setTrigger("Jump");
    // The trigger is cleared although no state used it, because an evaluation took place. Contrast
    // the disabled animator above, where it waits.
    w.frames(1);
    EXPECT_TRUE(a.currentState(0).isName("AndaTras"));
    EXPECT_FALSE(a.getBool("Jump"));
    a.setInteger(ExY, 0);
    w.frames(1);
    EXPECT_TRUE(a.currentState(0).isName("Idle")) << "the old trigger must not fire late";
}

TEST(Animator, LayerWeightsAndLayerStatesAreIndependent) {
    TestWorld w;
    auto& a = w.create("Bike").addComponent<Animator>();
    EXPECT_EQ(a.layerCount(), 1);
    EXPECT_EQ(a.getLayerWeight(0), 1.0f);
    // Writing a weight creates the layers up to that index: from one layer to four, with the
    // layers in between at weight 0.
    a.setLayerWeight(3, 0.4f);  // the bike's layer 3
    EXPECT_EQ(a.layerCount(), 4);
    EXPECT_EQ(a.getLayerWeight(3), 0.4f);
    EXPECT_EQ(a.getLayerWeight(2), 0.0f);
    // Weights are clamped, so 7 is stored as 1.
    a.setLayerWeight(2, 7.0f);
    EXPECT_EQ(a.getLayerWeight(2), 1.0f);
    a.addState(3, "Parou");
    a.addState(3, "Pedala", {AnimCondition::eq("Pedala", 1)});
    a.addState(3, "Tras", {AnimCondition::eq("Pedala", 2)});
    a.setDefaultState(3, "Parou");
    w.awake();
    EXPECT_TRUE(a.currentState(3).isName("Parou"));
    EXPECT_EQ(a.currentState(0).name, "") << "a layer without states has no state";
    a.setInteger("Pedala", 2);
    w.frames(1);
    EXPECT_TRUE(a.currentState(3).isName("Tras"));
    // Asking for a layer past the last one is allowed and gives a state that does not match.
    EXPECT_FALSE(a.currentState(7).isName("Tras"));
}

TEST(Animator, DampedFloatApproachesWithoutOvershoot) {
    TestWorld w;
    auto& a = w.create("A").addComponent<Animator>();
    float last = 0;
    for (int i = 0; i < 600; ++i) {
        // No frames run here: each call moves the value by the time step passed to it. 600 steps
        // of 0.02 make 12 s against a damping time of 1 s, enough to come within 0.01 of the
        // target.
        a.setFloat("Velo", 10.0f, 1.0f, 0.02f);
        const float v = a.getFloat("Velo");
        ASSERT_GE(v, last);
        ASSERT_LE(v, 10.0f);
        last = v;
    }
    EXPECT_NEAR(last, 10.0f, 0.01f);
    a.setFloat("Velo", 3.0f);  // a plain write lands at once
    EXPECT_EQ(a.getFloat("Velo"), 3.0f);
}

// The parameter-driven parts: a crank spins at its rate only while the gate is set and its animator
// runs; a handlebar holds its rest rotation turned by the parameter.
TEST(ParamPose, SpinFollowsGateAndRateAndTurnFollowsTheParameter) {
    TestWorld w;
    auto& g = w.create("Pedals");
    auto& a = g.addComponent<Animator>();
    auto& crank = w.create("Crank", &g);
    auto& spin = crank.addComponent<ParamSpin>();
    spin.animator = &a;
    spin.gate = Animator::hash("Pdv");
    spin.rate = Animator::hash("Velo");
    spin.axis = Vector3{0, 0, 1};
    spin.degreesPerSecond = 300;
    auto& bar = w.create("Bar", &g);
    // The rest rotation is set before awake; the turn is added to it and does not replace it.
    bar.transform().setLocalEulerAngles({0, 10, 0});
    auto& turn = bar.addComponent<ParamTurn>();
    turn.animator = &a;
    turn.param = Animator::hash("GdDir");
    turn.degrees = 30;
    w.awake();
    w.frames(6, 0.05f);
    EXPECT_NEAR(crank.transform().localEulerAngles().z, 0, 1e-3f);  // gate off
    a.setInteger("Pdv", 1);
    a.setFloat("Velo", 0.5f);
    a.setFloat("GdDir", -1);
    w.frames(2, 0.05f);
    // Two frames of 0.05 s at 300 degrees per second, scaled by a rate of 0.5, give 300 * 0.5 *
    // 0.1 = 15 degrees.
    EXPECT_NEAR(crank.transform().localEulerAngles().z, 15, 0.01f);
    // 10 + 30 * -1 = -20 degrees, which reads back as 340.
    EXPECT_NEAR(bar.transform().localEulerAngles().y, 340, 0.01f);
    a.setEnabled(false);
    // The write is stored, but the bar does not follow it while the animator is disabled;
    // otherwise it would read 10 + 30 = 40.
    a.setFloat("GdDir", 1);
    w.frames(2, 0.05f);
    EXPECT_NEAR(crank.transform().localEulerAngles().z, 15, 0.01f);
    EXPECT_NEAR(bar.transform().localEulerAngles().y, 340, 0.01f);
}
