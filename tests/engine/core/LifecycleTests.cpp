/*
 * Checks the order and timing of the callbacks a Behaviour receives, from awake to destroy,
 * against simulated time. Probes append "id.callback" to a log that the fixture owns and publishes
 * through a global pointer; each test drives the world by ticks, frames or seconds and compares
 * what take returns. Tick lengths are chosen around the 0.02 s physics step, so a test decides
 * whether fixedUpdate runs in a frame. The last test counts steps instead of logging them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Behaviour.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

struct Probe : Behaviour {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void note(const char* what) {
        // The id is read at call time, so a probe renamed before awake logs under its new name.
        if (g_log) g_log->push_back(id + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // The world outlives TearDown, so callbacks raised while it is destroyed find a null pointer
    // and are dropped.
    void TearDown() override { g_log = nullptr; }
    // Emptying the log on each read means an expectation sees just the callbacks since the
    // previous take.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    TestWorld w;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Lifecycle, AwakeAfterFieldsThenStartBeforeFirstStepAndFrameOrder) {
    auto& g = w.create("A");
    auto& p = g.addComponent<Probe>("a");
    EXPECT_TRUE(take().empty()) << "awake waits for the builder to set fields";
    p.id = "A";
    w.awake();
    EXPECT_EQ(take(), (V{"A.awake", "A.enable"}));
    w.runtime().tick(0.02f);  // exactly one physics step
    EXPECT_EQ(take(), (V{"A.start", "A.fixed", "A.update", "A.late"}));
    w.runtime().tick(0.01f);  // no whole step yet
    EXPECT_EQ(take(), (V{"A.update", "A.late"}));
    // The 0.01 s left over from the previous tick adds up with this one to 0.02 s, a whole step.
    w.runtime().tick(0.01f);
    EXPECT_EQ(take(), (V{"A.fixed", "A.update", "A.late"}));
}

TEST_F(Lifecycle, DisabledAtCreationAwakesButStartsOnlyWhenFirstEnabled) {
    auto& g = w.create("A");
    auto& p = g.addComponent<Probe>("A");
    p.setEnabled(false);
    w.awake();
    w.frames(2);
    EXPECT_EQ(take(), (V{"A.awake"}));
    p.setEnabled(true);
    EXPECT_EQ(take(), (V{"A.enable"}));
    w.runtime().tick(0.02f);
    EXPECT_EQ(take(), (V{"A.start", "A.fixed", "A.update", "A.late"}));
    p.setEnabled(false);
    p.setEnabled(true);
    // A tick of 0.005 s is shorter than a step, so no fixed entry is expected here.
    w.runtime().tick(0.005f);
    EXPECT_EQ(take(), (V{"A.disable", "A.enable", "A.update", "A.late"})) << "start runs once only";
}

TEST_F(Lifecycle, InactiveObjectGetsNothingUntilActivated) {
    auto& parent = w.create("P");
    auto& child = w.create("C", &parent);
    child.addComponent<Probe>("C");
    // Switched off before awake, the parent holds back even the child's awake, though the child's
    // own flag stays true.
    parent.setActive(false);
    w.awake();
    w.frames(3);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(take(), (V{"C.awake", "C.enable"}));
    w.runtime().tick(0.005f);
    EXPECT_EQ(take(), (V{"C.start", "C.update", "C.late"}));
    parent.setActive(false);
    EXPECT_EQ(take(), (V{"C.disable"}));
}

TEST_F(Lifecycle, CallbacksFollowCreationOrder) {
    // Three objects show that a phase runs over all of them before the next begins, in creation
    // order within the phase.
    for (const char* n : {"x", "y", "z"}) w.create(n).addComponent<Probe>(n);
    w.awake();
    take();
    w.runtime().tick(0.02f);
    EXPECT_EQ(take(), (V{"x.start", "y.start", "z.start", "x.fixed", "y.fixed", "z.fixed", "x.update", "y.update",
                         "z.update", "x.late", "y.late", "z.late"}));
}

TEST_F(Lifecycle, DestroyAtEndOfFrameAndAfterDelay) {
    auto& a = w.create("A");
    a.addComponent<Probe>("A");
    auto& b = w.create("B");
    b.addComponent<Probe>("B");
    w.awake();
    w.frames(1);
    take();
    // Handles turn null when their object is destroyed, so they can be tested where a plain
    // reference would dangle.
    Handle<GameObject> ha(&a), hb(&b);
    destroy(a);
    destroy(b, 0.5f);
    EXPECT_TRUE(ha) << "still there until the end of the frame";
    w.frames(1);
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hb);
    w.seconds(0.5f);
    EXPECT_FALSE(hb);
    auto l = take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "A.destroy"), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "B.destroy"), 1);
    EXPECT_EQ(w.scene().findByName("A"), nullptr);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    struct Count : Behaviour {
        int fixed = 0, frames = 0;
        float lastFixedDt = 0, lastDt = 0;
        void fixedUpdate() override {
            ++fixed;
            lastFixedDt = Time::deltaTime();
        }
        void update() override {
            ++frames;
            lastDt = Time::deltaTime();
        }
    };
    auto& c = w.create("C").addComponent<Count>();
    w.awake();
    // Steps are frames times the capped frame time times the scale, over 0.02: 150 frames of 1/60
    // s at 0.4 make 1 s, so 50 steps. A frame of 1 s counts as 1/3 s, so three of them also give
    // 50. The tolerance of one step covers rounding and the remainder carried between rows.
    struct Row {
        float scale, frameDt;
        int frames, steps;
    } rows[] = {
        {1, 1 / 60.f, 60, 50}, {0.4f, 1 / 60.f, 150, 50}, {1, 1.0f, 3, 50}, {0, 1 / 60.f, 60, 0}, {1, 1 / 3.f, 3, 50},
    };
    for (auto r : rows) {
        Time::setTimeScale(r.scale);
        c.fixed = 0;
        w.frames(r.frames, r.frameDt);
        EXPECT_NEAR(c.fixed, r.steps, 1) << "scale " << r.scale << " dt " << r.frameDt;
        // At scale 0 no step runs and lastFixedDt still holds the previous row's value, so it is
        // not checked.
        if (c.fixed) {
            EXPECT_FLOAT_EQ(c.lastFixedDt, 0.02f) << "the step is never scaled again";
        }
        EXPECT_FLOAT_EQ(c.lastDt, std::min(r.frameDt, 1 / 3.f) * r.scale);
    }
    // The time scale is global and would carry over into later tests.
    Time::setTimeScale(1);
}
