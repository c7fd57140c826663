// A bot line's contests through real trigger entries: two city bots' lines crossing, scenery by line
// length, player mode and area change, and the duel opponent's line, whose loss wins the round.
#include <gtest/gtest.h>

#include "BotLineRig.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"

namespace {

engine::GameObject& touch(TestWorld& w, const BotLineRig& rig, const char* tag, float z = 12) {
    auto& o = w.create(std::string("Touch_") + tag);
    o.setTag(tag);
    o.transform().setPosition(rig.along(z));
    o.addComponent<engine::BoxCollider>().setSize({2, 2, 0.4f});
    w.awake();
    w.steps(2);
    return o;
}

// Two city bots' lines crossing at right angles, segment 12 of each on segment 12 of the other (one
// collider pair): bot `a` along +z from (0, 40, 0), bot `b` along +x from (-12, 40, 12).
struct Crossing {
    TestWorld w;
    BotLineRig a;
    BotLineRig b;
    Crossing(int idA, int idB, int hpA, int hpB)
        : a(w, idA, {0, 40, 0}, 0), b(w, idB, {-12, 40, 12}, 90) {
        a.board().hp = hpA;
        b.board().hp = hpB;
        // Bot b takes its kite in hand once a's line is laid out.
        b.board().ativo = 0;
        w.awake();
        w.frames(3);
        b.board().ativo = 1;
        w.frames(3);
    }
};

}  // namespace

TEST(BotLineContest, TwoCityLinesCrossing) {
    struct Case {
        const char* name;
        int hpA, hpB;
        bool aCut, bCut;
        int hpAAfter, hpBAfter;  // 0.4 s after the crossing
    };
    const Case cases[] = {
        {"stronger cuts weaker and pays the wear", 100, 90, false, true, 90, 90},
        {"weaker is cut", 90, 100, true, false, 90, 90},
        {"a tie cuts both and costs nothing", 95, 95, true, true, 95, 95},
        {"strength 5 wins over an empty line and its wear stops at empty", 5, 0, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crossing x(3, 7, c.hpA, c.hpB);
        EXPECT_EQ(x.a.board().deda, c.aCut ? -1 : 1);
        EXPECT_EQ(x.a.board().cutLin, c.aCut ? 1 : 0);
        EXPECT_EQ(x.b.board().deda, c.bCut ? -1 : 1);
        EXPECT_EQ(x.b.board().cutLin, c.bCut ? 1 : 0);
        // The wear is not taken at once: a contest right after compares the old strength.
        EXPECT_EQ(x.a.board().hp, c.hpA);
        EXPECT_EQ(x.b.board().hp, c.hpB);
        // Each line placed its own cut points at its own touched segment (a cut line's have since
        // begun to fall, its kite-side start barely drifts).
        for (const BotLineRig* r : {&x.a, &x.b}) {
            if (r->board().cutLin == 0) {
                EXPECT_EQ(r->cut(0).position(), r->hand);
                EXPECT_EQ(r->cut(4).position(), r->along(12));
            }
            EXPECT_LT(engine::Vector3::Distance(r->cut(5).position(), r->along(12)), 0.1f);
            EXPECT_LT(engine::Vector3::Distance(r->cut(9).position(), r->end->position()), 0.1f);
        }
        x.w.seconds(0.5f);
        EXPECT_EQ(x.a.board().hp, c.hpAAfter);
        EXPECT_EQ(x.b.board().hp, c.hpBAfter);
    }
}

TEST(BotLineContest, EveryWinningEntryWearsTheWinner) {
    TestWorld w;
    BotLineRig rig(w, 1);
    rig.board().hp = 100;
    bb(4).hp = 50;
    w.awake();
    w.frames(2);
    auto& o = touch(w, rig, "B04");
    for (int i = 0; i < 2; ++i) {
        o.setActive(false);
        w.steps(1);
        o.setActive(true);
        w.steps(1);
    }
    EXPECT_EQ(rig.board().hp, 100);
    w.seconds(0.5f);
    EXPECT_EQ(rig.board().hp, 70);
    EXPECT_EQ(bb(4).deda, -1);
    EXPECT_EQ(bb(4).cutLin, 1);
}

TEST(BotLineContest, TangleCodeClearedOnlyByTheOwnLoss) {
    struct Case {
        const char* name;
        int ownHp, rivalHp, embol, embolAfter;
    };
    // Bot 2's line meets bot 9's line (the touch stands for it); only bot 2's own verdict is judged here.
    const Case cases[] = {
        {"own loss clears its own tangle", 50, 60, 2, 0},
        {"own loss leaves another bot's tangle", 50, 60, 9, 9},
        {"own loss leaves the duel opponent's tangle", 50, 60, 12, 12},
        {"a win leaves the cut bot's tangle", 70, 60, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        BotLineRig rig(w, 2);
        rig.board().hp = c.ownHp;
        bb(9).hp = c.rivalHp;
        Eixo::embol = c.embol;
        w.awake();
        w.frames(2);
        touch(w, rig, "B09");
        EXPECT_EQ(Eixo::embol, c.embolAfter);
    }
}

TEST(BotLineContest, SceneryByLineLengthPlayerModeAndAreaChange) {
    struct Case {
        const char* name;
        int id;
        const char* tag;
        float distLin;
        int movAct;
        int arena;
        bool lost;
    };
    const int pro = bots::kDuelId;
    const Case cases[] = {
        {"a long line on paved ground", 5, "Concreto", 30, 1, 0, true},
        {"a long line on scenery, on foot", 5, "Cenario", 30, 0, 0, true},
        {"in the car", 5, "Cenario", 30, 3, 0, true},
        {"exactly 8 is short", 5, "Concreto", 8, 1, 0, false},
        {"just above 8", 5, "Concreto", 8.01f, 1, 0, true},
        {"respawn wait", 5, "Concreto", 30, 10, 0, false},
        {"city overview", 5, "Concreto", 30, 11, 0, false},
        {"area change signalled", 5, "Concreto", 30, 1, 3, false},
        {"area change ending", 5, "Concreto", 30, 1, -1, false},
        {"ground", 5, "Chao", 30, 1, 0, false},
        {"wood", 5, "Madeira", 30, 1, 0, false},
        {"water", 5, "Agua", 30, 1, 0, false},
        {"the player's line", 5, "MyLin", 30, 1, 0, false},
        {"the duel opponent's line", 5, "Pro", 30, 1, 0, false},
        {"its own line tag", 5, "B05", 30, 1, 0, false},
        {"duel: scenery", pro, "Cenario", 30, 1, 0, true},
        {"duel: respawn wait does not save it", pro, "Concreto", 30, 10, 0, true},
        {"duel: city overview neither", pro, "Concreto", 30, 11, 0, true},
        {"duel: exactly 8", pro, "Concreto", 8, 1, 0, false},
        {"duel: just above 8", pro, "Concreto", 8.01f, 1, 0, true},
        {"duel: area change", pro, "Concreto", 30, 1, 5, false},
        {"duel: area change ending", pro, "Concreto", 30, 1, -1, false},
        {"duel: a city bot's line", pro, "B05", 30, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        BotLineRig rig(w, c.id);
        w.awake();
        w.frames(2);
        rig.board().distLin = c.distLin;
        MovPlayer::movAct = c.movAct;
        Save::arena = c.arena;
        touch(w, rig, c.tag);
        EXPECT_EQ(rig.board().deda, c.lost ? -1 : 1);
        EXPECT_EQ(rig.board().cutLin, c.lost ? 1 : 0);
    }
}

TEST(BotLineContest, DuelOpponentsLossWinsTheRoundOnlyInADuel) {
    struct Case {
        int x1, embol;
        int x1win, embolAfter;
    };
    for (const Case& c : {Case{1, 12, 1, 0}, Case{0, 12, 0, 0}, Case{1, 4, 1, 4}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.x1 * 100 + c.embol);
        TestWorld w;
        BotLineRig rig(w, bots::kDuelId);
        ProAi::x1 = c.x1;
        Eixo::embol = c.embol;
        w.awake();
        w.frames(2);
        rig.board().distLin = 40;
        touch(w, rig, "Concreto");
        EXPECT_EQ(rig.board().deda, -1);
        EXPECT_EQ(rig.board().cutLin, 1);
        EXPECT_EQ(X1arena::x1win, c.x1win);
        EXPECT_EQ(Eixo::embol, c.embolAfter);
    }
}

TEST(BotLineContest, RepeatedLossesDoNotRestartTheCut) {
    TestWorld w;
    BotLineRig rig(w, bots::kDuelId);
    ProAi::x1 = 1;
    w.awake();
    w.frames(2);
    rig.board().distLin = 40;
    auto& o = touch(w, rig, "Cenario");
    w.seconds(2);
    const float clock = rig.lin->working().timeCut;
    ASSERT_GT(clock, 1.9f);
    o.setActive(false);
    w.steps(1);
    o.setActive(true);
    w.steps(1);
    EXPECT_GE(rig.lin->working().timeCut, clock);
    EXPECT_EQ(X1arena::x1win, 1);
    // The animation ends 5 s after the first loss.
    w.seconds(3.1f);
    EXPECT_EQ(rig.board().cutLin, 0);
}
