// The segment triggers of the player's line: cut-point placement, and a bot tail touching the line
// (sparks, the tail cut on odd seconds, the tangle on even ones, the duel opponent's tail).
#include <gtest/gtest.h>

#include "LineTestRig.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

namespace {

// A flying straight line with the tails of bot 4 and of the duel opponent given to every segment.
// Each tail's four colliders start inactive far from the line; touch() brings one onto a segment.
struct Tails {
    // Declared before the rig that is built in it, so the world also outlives the rig on
    // destruction.
    TestWorld w;
    LineTestRig rig{w, 24};
    std::array<engine::BoxCollider*, 4> bot4{}, pro{};

    // The tails are filled in before awake(), and one step then runs with their colliders still at
    // x = 100, so a touch brought later is a new contact.
    Tails() {
        Eixo::ativo = 1;
        Eixo::dist = 1;
        Eixo::distInt = 1;
        Invent::hp = 100;
        make(4, bot4);
        make(bots::kDuelId, pro);
        w.awake();
        w.steps(1);
    }

    void make(int id, std::array<engine::BoxCollider*, 4>& cols) {
        ColPoint::Tail tail;
        for (int i = 0; i < 4; ++i) {
            auto& c = w.create("Tail" + std::to_string(id) + "Col" + std::to_string(i));
            c.transform().setPosition({100, 0, 0});
            cols[i] = &c.addComponent<engine::BoxCollider>();
            cols[i]->setSize({2, 2, 0.4f});
            tail.col[i] = cols[i];
        }
        // Tail point k sits at (50, 50, k), so the z of a spark tells which point it was spawned
        // at.
        for (int k = 0; k < 11; ++k) {
            auto& p = w.create("Tail" + std::to_string(id) + "Pt" + std::to_string(k));
            p.transform().setPosition({50, 50, static_cast<float>(k)});
            tail.rab[k] = &p.transform();
        }
        // The same colliders and points go to each segment under the tail's id, so whichever
        // segment is touched can recognise them.
        for (ColPoint* s : rig.seg) s->tails[id] = tail;
    }

    // Collider i of a tail arrives on segment 12 (and nothing else) in the next step.
    void touch(engine::BoxCollider* c) {
        c->transform().setPosition(LineTestRig::along(12));
        w.steps(1);
    }
};

}  // namespace

// A tangle already held, shown by a non-zero embol, blocks everything. Otherwise an odd second
// cuts an intact tail even with the bot's kite loose. In the remaining rows the touch gives one
// spark, and it tangles with code 4 only if the bot flies.
TEST(ColPointTail, ClockParityAndTangleDecideWhatATouchDoes) {
    struct Case {
        const char* name;
        int clockS;
        bool intact;
        int ativo;
        int embol;
        int collider;
        int sparks, debris;
        int cut;
        int embolAfter;
    };
    const Case cases[] = {
        {"odd second, intact tail: the tail cut", 59, true, 1, 0, 1, 3, 6, 1, 0},
        {"even second: the tangle", 0, true, 1, 0, 1, 1, 0, 0, 4},
        {"odd second, tail already cut: the tangle", 1, false, 1, 0, 0, 1, 0, 0, 4},
        {"even second, kite loose: sparks only", 2, true, 0, 0, 3, 1, 0, 0, 0},
        {"odd second, kite loose: the tail is still cut", 3, true, 0, 0, 2, 3, 6, 1, 0},
        {"another tangle holds: nothing at all", 0, true, 1, 7, 1, 0, 0, 0, 7},
        {"another tangle holds on an odd second: nothing at all", 5, true, 1, 7, 1, 0, 0, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tails t;
        Menu::clockS = c.clockS;
        B04eixo::ativo = c.ativo;
        Eixo::embol = c.embol;
        // A cut tail is one whose colliders 2 and 3 are disabled; the row for it therefore touches
        // collider 0, which is still enabled.
        t.bot4[2]->setEnabled(c.intact);
        t.bot4[3]->setEnabled(c.intact);
        t.touch(t.bot4[c.collider]);
        EXPECT_EQ(t.rig.sparks, c.sparks);
        EXPECT_EQ(t.rig.debris, c.debris);
        EXPECT_EQ(B04rabi::cut, c.cut);
        EXPECT_EQ(Eixo::embol, c.embolAfter);
        EXPECT_EQ(t.rig.linha->wins() + t.rig.linha->losses(), 0) << "a tail is no line";
        if (c.embolAfter == 4) {
            EXPECT_EQ(t.rig.pivoEmbol->parent(), t.rig.linha->col[12]) << "the tangle point hangs on the segment";
            EXPECT_EQ(t.rig.pivoEmbol->position(), t.rig.linha->col[12]->position());
        }
    }
}

TEST(ColPointTail, DuelOpponentsTailAlwaysTangles) {
    // With the opponent flying the touch leaves code 12 in embol; with its kite loose the spark
    // still appears but embol stays 0.
    for (int ativo : {1, 0}) {
        SCOPED_TRACE(ativo ? "opponent flying" : "opponent's kite loose");
        Tails t;
        Menu::clockS = 1;  // an odd second cuts no duel tail
        Proeixo::ativo = ativo;
        t.touch(t.pro[2]);
        EXPECT_EQ(t.rig.sparks, 1);
        EXPECT_EQ(t.rig.debris, 0);
        EXPECT_EQ(Eixo::embol, ativo ? 12 : 0);
    }
}

TEST(ColPointTail, SparksAppearAtTheTailPointOfTheTouchedCollider) {
    Tails t;
    // An even second with the bot's kite loose is the sparks-only case, so one spark is spawned
    // and no tangle interferes.
    Menu::clockS = 2;
    B04eixo::ativo = 0;
    // Replaces the effect just on segment 12, the one touch() reaches, with an object that can be
    // found by name.
    t.rig.seg[12]->fx[0] = engine::Template("Spark", [](engine::Scene& s) -> engine::GameObject& {
        return s.create("Spark");
    });
    t.touch(t.bot4[1]);
    auto* spark = t.w.scene().findByName("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->transform().position(), (engine::Vector3{50, 50, 4})) << "collider 1 sparks at tail point 4";
}

TEST(ColPointCutPoints, PlacedAtHandContactAndKiteAndStraightenedByRepeats) {
    Tails t;
    Linha& l = *t.rig.linha;
    // All twelve points start off the line at a known place, which makes the blend after one
    // placement computable and shows which points were left alone.
    for (int i = 0; i < 12; ++i) l.cutP[i]->setPosition({10, 10, 10});
    auto& wood = t.w.create("Wood");
    wood.setTag("Madeira");
    wood.transform().setPosition(LineTestRig::along(12));
    wood.addComponent<engine::BoxCollider>().setSize({2, 2, 0.4f});
    t.w.awake();
    t.w.steps(1);
    const engine::Vector3 hand = LineTestRig::along(0), contact = LineTestRig::along(12), kite = LineTestRig::along(24);
    EXPECT_EQ(l.cutP[0]->position(), hand);
    EXPECT_EQ(l.cutP[4]->position(), contact);
    EXPECT_EQ(l.cutP[5]->position(), contact);
    EXPECT_EQ(l.cutP[9]->position(), kite);
    // A single placement blends with where the far points were before.
    EXPECT_EQ(l.cutP[2]->position(), (hand + engine::Vector3{10, 10, 10}) * 0.5f);
    EXPECT_EQ(l.cutP[10]->position(), (engine::Vector3{10, 10, 10})) << "10 and 11 stay";
    EXPECT_EQ(l.losses(), 0) << "wood does not cut the line";

    // The cross product's length is |ab| times the distance of p from the line through a and b, so
    // with a piece 12 long a result under 0.001 means less than 0.0001 off. It does not check that
    // p lies between the ends.
    auto onPiece = [](const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b) {
        const engine::Vector3 ab = b - a, ap = p - a;
        return engine::Vector3::Cross(ab, ap).magnitude() < 1e-3f;
    };
    // The step with the wood inactive ends the old contact, so that switching it back on counts as
    // a new one and places the points again.
    auto again = [&] {
        wood.setActive(false);
        t.w.steps(1);
        wood.setActive(true);
        t.w.steps(1);
    };
    // The line straightens over repeats: the second placement brings 2, 3, 7 and 8 onto their
    // pieces, while 1 needs the third.
    again();
    for (int i : {2, 3}) EXPECT_TRUE(onPiece(l.cutP[i]->position(), hand, contact)) << i;
    for (int i : {7, 8}) EXPECT_TRUE(onPiece(l.cutP[i]->position(), contact, kite)) << i;
    EXPECT_FALSE(onPiece(l.cutP[1]->position(), hand, contact));
    again();
    EXPECT_TRUE(onPiece(l.cutP[1]->position(), hand, contact));
    EXPECT_TRUE(onPiece(l.cutP[6]->position(), contact, kite));
}
