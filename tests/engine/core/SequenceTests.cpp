/*
 * Exercises coroutine sequences that a behaviour starts and a test world resumes. Each test
 * creates an object with a behaviour, calls awake, starts a sequence, then advances simulated time
 * by whole frames or seconds. The sequence bodies leave their progress in plain members or in ints
 * passed by pointer, so the expectations read how far a body got. Sequence counts, per behaviour
 * or for the whole runtime, show whether it is still alive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "engine/core/Behaviour.h"

using namespace engine;

namespace {

struct Seq : Behaviour {
    std::vector<int> marks;
    int frameOf3 = -1;
    Sequence Steps() {
        marks.push_back(1);
        co_await wait(0.5f);
        marks.push_back(2);
        co_await nextFrame();
        marks.push_back(3);
        frameOf3 = static_cast<int>(Time::frameCount());
    }
    Sequence SelfDeactivate() {
        co_await wait(0.1f);
        gameObject().setActive(false);
        marks.push_back(99);  // the body may finish its segment; it is never resumed again
        co_await wait(0.1f);
        marks.push_back(100);
    }
    // Both pointers are followed after the wait, so what they point to must outlive the suspended
    // sequence.
    Sequence ReadsLate(int* src, int* out) {
        co_await wait(0.2f);
        *out = *src;
    }
};

}  // namespace

TEST(Sequences, FirstSegmentRunsAtOnceThenWaitsInScaledTime) {
    TestWorld w;
    auto& s = w.create("S").addComponent<Seq>();
    w.awake();
    w.frames(1);
    s.startSequence(s.Steps());
    EXPECT_EQ(s.marks, (std::vector<int>{1}));
    // A frame is 1/60 s: 29 frames make 0.483 s and the 30th reaches the 0.5 s wait.
    w.frames(29);
    EXPECT_EQ(s.marks.size(), 1u) << "0.483 s is not yet 0.5 s";
    w.frames(1);
    EXPECT_EQ(s.marks, (std::vector<int>{1, 2}));
    // nextFrame resumes one frame after mark 2, so mark 3 needs a frame of its own.
    w.frames(1);
    EXPECT_EQ(s.marks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.runningSequences(), 0u);
}

TEST(Sequences, ZeroWaitNeverResumesInTheSameFrame) {
    TestWorld w;
    struct Z : Behaviour {
        int n = 0;
        Sequence S() {
            co_await wait(0.0f);
            ++n;
        }
        void update() override {
            // Starting from inside update leaves the rest of frame 2 in which a zero wait could
            // wrongly come due.
            if (Time::frameCount() == 2) startSequence(S());
        }
    };
    auto& z = w.create("Z").addComponent<Z>();
    w.awake();
    w.frames(2);
    EXPECT_EQ(z.n, 0);
    w.frames(1);
    EXPECT_EQ(z.n, 1);
}

TEST(Sequences, TimeScaleSlowsWaitsAndZeroFreezes) {
    TestWorld w;
    auto& s = w.create("S").addComponent<Seq>();
    w.awake();
    Time::setTimeScale(0.4f);
    s.startSequence(s.Steps());
    // 1.2 s at scale 0.4 is 0.48 s of scaled time, short of 0.5. The next 0.1 s brings it to 0.52
    // and leaves frames over for the nextFrame step.
    w.seconds(1.2f);
    EXPECT_EQ(s.marks.size(), 1u);
    w.seconds(0.1f);
    EXPECT_EQ(s.marks.size(), 3u);
    Time::setTimeScale(0);
    s.startSequence(s.Steps());
    w.seconds(5);
    EXPECT_EQ(s.marks.size(), 4u) << "the first segment of the new copy only";
    Time::setTimeScale(1);
}

TEST(Sequences, ManyCopiesRunAtOnceAndReadStateWhenTheyResume) {
    TestWorld w;
    auto& s = w.create("S").addComponent<Seq>();
    w.awake();
    int src = 1, out1 = 0, out2 = 0;
    s.startSequence(s.ReadsLate(&src, &out1));
    s.startSequence(s.ReadsLate(&src, &out2));
    EXPECT_EQ(s.runningSequences(), 2u);
    src = 7;
    w.seconds(0.3f);
    EXPECT_EQ(out1, 7);
    EXPECT_EQ(out2, 7);
}

TEST(Sequences, SurviveDisableButDieOnDeactivateDestroyAndSceneLoad) {
    TestWorld w;
    SceneManager::registerScene("SeqTestOther", [](Scene& sc) { sc.create("Other"); });
    auto& g = w.create("S");
    auto& s = g.addComponent<Seq>();
    w.awake();

    s.setEnabled(false);
    s.startSequence(s.Steps());
    w.seconds(0.6f);
    EXPECT_EQ(s.marks.size(), 3u) << "a disabled behaviour's sequence runs";

    s.marks.clear();
    s.startSequence(s.Steps());
    g.setActive(false);
    EXPECT_EQ(s.runningSequences(), 0u);
    // Reactivating does not bring back the dropped sequence: marks keeps the 1 from its first
    // segment.
    g.setActive(true);
    w.seconds(1);
    EXPECT_EQ(s.marks, (std::vector<int>{1}));

    s.marks.clear();
    s.startSequence(s.SelfDeactivate());
    // Mark 100 would fall due at about 0.2 s, well inside this 0.5 s, so its absence shows the
    // second wait was dropped.
    w.seconds(0.5f);
    EXPECT_EQ(s.marks, (std::vector<int>{99}));
    g.setActive(true);

    s.startSequence(s.Steps());
    EXPECT_EQ(w.runtime().sequenceCount(), 1u);
    destroy(g);
    w.frames(1);
    EXPECT_EQ(w.runtime().sequenceCount(), 0u);

    auto& g2 = w.create("S2");
    auto& s2 = g2.addComponent<Seq>();
    w.awake();
    s2.startSequence(s2.Steps());
    SceneManager::loadScene("SeqTestOther");
    w.frames(1);
    EXPECT_EQ(w.runtime().sequenceCount(), 0u);
    EXPECT_NE(w.scene().findByName("Other"), nullptr);
    // Runs past the 0.5 s wait of the sequence whose owner went with the old scene, so a stale
    // resume would happen here.
    w.seconds(1);
}
