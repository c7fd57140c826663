// A bot line's cut animation: its timing (strictly above 5 s), the flag set again, the moves of the
// two pieces, the colour fade and its end, and the line colour set at start.
#include <gtest/gtest.h>

#include "BotLineRig.h"
#include "engine/core/Time.h"

namespace {

// A line at rest (kite loose) with its cut points placed along the line, the animation flag up.
struct Cut {
    TestWorld w;
    BotLineRig rig{w, 1};
    Cut() {
        rig.board().ativo = 0;
        for (int i = 0; i <= 9; ++i) rig.cut(i).setPosition(rig.along(2.0f * static_cast<float>(i)) + engine::Vector3{0, 0, 0});
        w.awake();
        w.frames(1);
        rig.board().cutLin = 1;
    }
};

}  // namespace

TEST(BotLineCutAnim, EndsInTheFirstFrameAboveFiveSecondsAndIgnoresASecondFlag) {
    Cut c;
    // Half-second frames add up exactly: ten of them are 5.0 s, which is not yet above 5.
    gameFrames(c.w, 4, 0.5f);
    c.rig.board().cutLin = 1;  // cut again while running: neither restarted nor lengthened
    gameFrames(c.w, 6, 0.5f);
    EXPECT_EQ(c.rig.lin->working().timeCut, 5.0f);
    EXPECT_EQ(c.rig.board().cutLin, 1);
    EXPECT_TRUE(c.rig.lin->linCutA->enabled());
    EXPECT_TRUE(c.rig.lin->linCutB->enabled());
    EXPECT_NE(c.rig.mat->color(), c.rig.lin->corOri);

    gameFrames(c.w, 1, 0.5f);
    EXPECT_EQ(c.rig.board().cutLin, 0);
    EXPECT_EQ(c.rig.lin->working().timeCut, 0);
    EXPECT_FALSE(c.rig.lin->linCutA->enabled());
    EXPECT_FALSE(c.rig.lin->linCutB->enabled());
    // Exactly the line colour, not that frame's faded value.
    EXPECT_EQ(c.rig.mat->color().r, c.rig.lin->corOri.r);
    EXPECT_EQ(c.rig.mat->color().a, c.rig.lin->corOri.a);

    // Idle: the points stay where the animation left them.
    const engine::Vector3 p0 = c.rig.cut(0).position();
    gameFrames(c.w, 5, 0.5f);
    EXPECT_EQ(c.rig.cut(0).position(), p0);
}

TEST(BotLineCutAnim, SlowMotionStretchesItInRealTime) {
    Cut c;
    engine::Time::setTimeScale(0.4f);
    c.w.seconds(12.4f, 0.05f);
    EXPECT_EQ(c.rig.board().cutLin, 1);
    c.w.seconds(0.2f, 0.05f);
    EXPECT_EQ(c.rig.board().cutLin, 0);
}

TEST(BotLineCutAnim, PiecesSinkAndDriftAndTheColourFades) {
    Cut c;
    std::array<engine::Vector3, 12> before{};
    for (int i = 0; i < 12; ++i) before[i] = c.rig.cut(i).position();
    const engine::Color colour = c.rig.mat->color();

    // One frame of 1.25 s: point 1 lands on its target below the moved point 0 (0.8 x 1.25 = 1).
    gameFrames(c.w, 1, 1.25f);
    // The pieces are drawn through the points as they stood before the moves.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.rig.lin->linCutA->getPosition(i), before[i]) << i;
    const engine::Vector3 p0 = before[0] + engine::Vector3{0, -0.8f * 1.25f, 0};
    EXPECT_EQ(c.rig.cut(0).position(), p0);
    EXPECT_EQ(c.rig.cut(1).position(), engine::Vector3(p0.x, 0, p0.z));
    const engine::Vector3 p1 = c.rig.cut(1).position();
    const engine::Vector3 t2{p1.x, -1, p1.z};
    EXPECT_EQ(c.rig.cut(2).position(), before[2] + (t2 - before[2]) * 0.75f);
    for (int i = 5; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.rig.lin->linCutB->getPosition(i - 5), before[i]);
        EXPECT_EQ(c.rig.cut(i).position(), before[i] + (before[11] - before[i]) * (0.007f * 1.25f));
    }
    EXPECT_EQ(c.rig.lin->linCutB->getPosition(5), before[10]);
    EXPECT_EQ(c.rig.cut(10).position(), before[10]);
    EXPECT_EQ(c.rig.cut(11).position(), before[11]);
    const engine::Color fade = c.rig.lin->corFade;
    EXPECT_NEAR(c.rig.mat->color().r, colour.r + (fade.r - colour.r) * 0.5f, 1e-6f);
    EXPECT_NEAR(c.rig.mat->color().a, colour.a + (fade.a - colour.a) * 0.5f, 1e-6f);
}

TEST(BotLineCutAnim, LineColourAtStartExceptBotsTwoAndThree) {
    for (int id : {1, 2, 3, 4, 10, bots::kDuelId}) {
        SCOPED_TRACE(id);
        TestWorld w;
        BotLineRig rig(w, id);
        const engine::Color scene = rig.mat->color();
        w.awake();
        w.frames(1);
        const bool sets = id != 2 && id != 3;
        EXPECT_EQ(rig.mat->color(), sets ? rig.lin->corOri : scene);
    }
}
