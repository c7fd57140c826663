// A bot's line each frame: rest and active state, the sag row chosen by the bot's line length, the
// sag itself, the bow by the rod roll while pulling, and the pause.
#include <gtest/gtest.h>

#include "BotLineRig.h"
#include "game/session/Menu.h"
#include "game/shared/LineSag.h"

using linesag::Row;

namespace {

void expectRow(const linesag::Targets& got, Row r, bool taut) {
    const linesag::Targets& want = linesag::row(r, taut);
    EXPECT_EQ(got.velo, want.velo);
    for (int i = 0; i < linesag::kTargets; ++i) EXPECT_EQ(got.vy[i], want.vy[i]) << "vy" << i + 1;
}

}  // namespace

TEST(BotLineShape, SagRowByLineLengthWithOpenBounds) {
    struct Case {
        const char* name;
        float before;  // the length of the previous frame, which chose the row that a bound keeps
        float d;
        bool pulling;
        Row row;
        bool taut;
    };
    const Case cases[] = {
        {"below 5 straightens, pulling or not", 30, 4.9f, true, Row::Zero, false},
        {"a zero length", 30, 0, false, Row::Zero, false},
        {"exactly 5 keeps the long row", 30, 5, false, Row::C, false},
        {"just above 5", 30, 5.01f, false, Row::A, false},
        {"just above 5, pulling", 30, 5.01f, true, Row::A, true},
        {"exactly 10 after the short band", 7, 10, false, Row::A, false},
        {"exactly 10 after the next band", 12, 10, false, Row::B, false},
        {"just below 25", 7, 24.99f, false, Row::B, false},
        {"exactly 25 keeps", 60, 25, false, Row::D, false},
        {"just above 25", 60, 25.01f, true, Row::C, true},
        {"exactly 50 keeps", 30, 50, false, Row::C, false},
        {"just below 75", 30, 74.99f, false, Row::D, false},
        {"exactly 75 keeps", 80, 75, false, Row::E, false},
        {"just above 75", 30, 75.01f, false, Row::E, false},
        {"80, not pulling", 30, 80, false, Row::E, false},
        {"80, pulling", 30, 80, true, Row::E, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        BotLineRig rig(w, 4);
        w.awake();
        rig.board().distLin = c.before;
        w.frames(1);
        rig.board().distLin = c.d;
        rig.board().action = c.pulling ? 1 : 0;
        w.frames(1);
        expectRow(rig.lin->working().sag, c.row, c.taut);
    }
}

TEST(BotLineShape, ChainSagsTowardItsMirroredTargetsAndLandsOnALongFrame) {
    TestWorld w;
    BotLineRig rig(w, 9);
    w.awake();
    rig.board().distLin = 80;
    w.frames(1);  // chooses the long slack row (rate 0.8); the chain eases from the next frame
    EXPECT_EQ(rig.chain(10).localPosition().y, 0);
    gameFrames(w, 1, 1.25f);  // 0.8 x 1.25 = 1: every point lands exactly on its target
    const linesag::Targets& row = linesag::row(Row::E, false);
    for (int k = 1; k <= 19; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rig.chain(k).localPosition().y, row.vy[linesag::targetIndex(k)]);
        EXPECT_EQ(rig.chain(k).localPosition().y, rig.chain(20 - k).localPosition().y);
    }
    // Points 0 and 20..24 keep their place on the axis; the line is stretched to the rod's length.
    EXPECT_EQ(rig.chain(0).localPosition(), engine::Vector3(0, 0, 0));
    for (int k = 20; k < 25; ++k) EXPECT_EQ(rig.chain(k).localPosition(), engine::Vector3(0, 0, k / 24.0f));
    EXPECT_EQ(rig.lin->linT->localScale(), engine::Vector3(1, 1, 24));
    EXPECT_TRUE(rig.lin->linR->enabled());
    EXPECT_TRUE(rig.lin->cols->activeSelf());
    // The drawn line is the chain as it stood before this frame's ease (hand and kite on the rod).
    EXPECT_EQ(rig.lin->linR->getPosition(0), rig.hand);
    EXPECT_EQ(rig.lin->linR->getPosition(24), rig.end->position());
}

TEST(BotLineShape, RestStateHidesAndStraightensAtOnceKeepingBowAndSag) {
    TestWorld w;
    BotLineRig rig(w, 2);
    w.awake();
    rig.board().distLin = 30;
    rig.board().action = 1;
    rig.pivot->setLocalRotation(engine::Quaternion::Euler(340, 0, 100));
    w.frames(30);
    const BotLin::Working before = rig.lin->working();
    ASSERT_LT(rig.chain(10).localPosition().y, -0.1f);
    ASSERT_GT(before.rotZ, 10);

    rig.board().ativo = 0;
    w.frames(1);
    EXPECT_FALSE(rig.lin->cols->activeSelf());
    EXPECT_FALSE(rig.lin->linR->enabled());
    EXPECT_EQ(rig.lin->linT->localScale(), engine::Vector3(1, 1, 1));
    for (int k = 1; k <= 19; ++k) EXPECT_EQ(rig.chain(k).localPosition().y, 0) << k;
    EXPECT_EQ(rig.lin->working().rotZ, before.rotZ);
    EXPECT_EQ(rig.lin->working().sag.velo, before.sag.velo);
    EXPECT_EQ(rig.lin->working().sag.vy[9], before.sag.vy[9]);

    // Back in hand: the kept bow at once, the sag eases back from the axis.
    rig.board().ativo = 1;
    w.frames(1);
    EXPECT_TRUE(rig.lin->linR->enabled());
    EXPECT_LT(rig.chain(10).localPosition().y, 0);
    EXPECT_GT(rig.chain(10).localPosition().y, before.sag.vy[9]);
}

TEST(BotLineShape, BowFollowsTheRollSectorsAndSwingsThroughZeroAcross180) {
    TestWorld w;
    BotLineRig rig(w, 5);
    w.awake();
    rig.board().distLin = 30;
    rig.board().action = 1;
    struct Sector {
        float roll, target;
    };
    // A half-second frame at rate 2 lands on the sector's target.
    for (const Sector& s : {Sector{10, 0}, Sector{60, 25}, Sector{100, 75}, Sector{170, 135}, Sector{200, -135},
                            Sector{250, -75}, Sector{300, -25}, Sector{330, 0}, Sector{90.5f, 75}}) {
        SCOPED_TRACE(s.roll);
        rig.pivot->setLocalRotation(engine::Quaternion::Euler(340, 0, s.roll));
        gameFrames(w, 1, 0.5f);
        EXPECT_NEAR(rig.lin->working().eixoZ, s.roll, 1e-3f);
        EXPECT_EQ(rig.lin->working().rotZ, s.target);
    }

    // From 135 the roll crosses 180: the bow runs down through 0 to -135, never across +-180.
    rig.pivot->setLocalRotation(engine::Quaternion::Euler(340, 0, 170));
    gameFrames(w, 1, 0.5f);
    ASSERT_EQ(rig.lin->working().rotZ, 135);
    rig.pivot->setLocalRotation(engine::Quaternion::Euler(340, 0, 190));
    float last = 135;
    bool sawPositive = false, sawNegative = false;
    for (int i = 0; i < 240; ++i) {
        w.frames(1);
        const float z = rig.lin->working().rotZ;
        EXPECT_LE(z, last);
        EXPECT_GE(z, -135);
        sawPositive = sawPositive || (z > 0 && z < 100);
        sawNegative = sawNegative || (z < 0 && z > -100);
        last = z;
    }
    EXPECT_TRUE(sawPositive);
    EXPECT_TRUE(sawNegative);
    EXPECT_NEAR(last, -135, 0.5f);
    // The line root rolls by the bow of the previous frame.
    EXPECT_NEAR(rig.lin->linT->localEulerAngles().z, 360 + last, 0.5f);

    // The pull ends: back toward 0 at rate 4 (a quarter-second frame lands).
    rig.board().action = 0;
    gameFrames(w, 1, 0.25f);
    EXPECT_EQ(rig.lin->working().rotZ, 0);
}

TEST(BotLineShape, PauseFreezesTheLineAndTheCutClock) {
    TestWorld w;
    BotLineRig rig(w, 7);
    w.awake();
    rig.board().distLin = 30;
    rig.board().action = 1;
    rig.pivot->setLocalRotation(engine::Quaternion::Euler(340, 0, 60));
    w.frames(10);
    rig.board().cutLin = 1;
    w.frames(3);
    const BotLin::Working before = rig.lin->working();
    const float sag = rig.chain(10).localPosition().y;
    const engine::Vector3 cut0 = rig.cut(0).position();

    Menu::pause = true;
    rig.board().ativo = 0;  // not even the rest state runs
    w.frames(30);
    EXPECT_EQ(rig.lin->working().rotZ, before.rotZ);
    EXPECT_EQ(rig.lin->working().timeCut, before.timeCut);
    EXPECT_EQ(rig.chain(10).localPosition().y, sag);
    EXPECT_EQ(rig.cut(0).position(), cut0);
    EXPECT_TRUE(rig.lin->linR->enabled());
    EXPECT_TRUE(rig.lin->linCutA->enabled());
    Menu::pause = false;
    w.frames(1);
    EXPECT_FALSE(rig.lin->linR->enabled());
    EXPECT_GT(rig.lin->working().timeCut, before.timeCut);
}

TEST(BotLineShape, OnlyTheDuelOpponentTakesSeededWorkingValues) {
    BotLin::Working seed;
    seed.rotZ = 30;
    seed.sag = linesag::row(Row::B, false);
    seed.timeCut = 1;
    for (int id : {1, 10, bots::kDuelId}) {
        SCOPED_TRACE(id);
        TestWorld w;
        BotLineRig rig(w, id);
        const bool duel = id == bots::kDuelId;
        EXPECT_EQ(rig.lin->seedWorking(seed), duel);
        EXPECT_EQ(rig.lin->working().rotZ, duel ? 30 : 0);
        EXPECT_EQ(rig.lin->className(), id == 1 ? "B01lin" : id == 10 ? "B10lin" : "Prolin");
        EXPECT_EQ(rig.seg[0]->className(), id == 1 ? "B01col" : id == 10 ? "B10col" : "Procol");
    }
}
