// The bot kite tail: follow rates idle and pulling, the tangle shape, the cut (tiling, collapsed outer
// half, colliders), the parking of hidden tails (city column 10..1, duel opponent -1..-10) and the
// one-step-behind ribbon, for the city bots and the duel opponent.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BotTailRig.h"
#include "engine/core/Time.h"
#include "game/kite/Eixo.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"

using engine::Vector3;

namespace {

constexpr float kIdle[11] = {0, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9};
constexpr float kPull[11] = {0, 24, 24, 23, 23, 22, 22, 21, 21, 20, 20};

void expectNear(const Vector3& a, const Vector3& b, const char* what, int k, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << what << " " << k;
    EXPECT_NEAR(a.y, b.y, tol) << what << " " << k;
    EXPECT_NEAR(a.z, b.z, tol) << what << " " << k;
}

bool finite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

TEST(BotTail, PointsFollowTheirTargetsAtTheIdleOrPullingRates) {
    struct Case {
        int id, action, embol;
        bool pulling;
    };
    const Case cases[] = {
        {1, 0, 0, false},  {3, 0, 5, false},  {5, 0, 12, false}, {10, 4, 0, false}, {7, 1, 0, true},
        {5, 1, 5, true},   // pulling beats the tangle with its own bot
        {12, 0, 5, false}, {12, 0, 0, false}, {12, 1, 12, true},
    };
    for (const Case& c : cases) {
        TestWorld w;
        BotTailRig rig(w, c.id);
        w.awake();
        Pipa::x1 = c.id == bots::kDuelId ? 1 : 0;  // the duel opponent's tail shows only in a duel
        bb(c.id).action = c.action;
        Eixo::embol = c.embol;
        std::array<Vector3, 11> before{};
        for (int k = 1; k <= 10; ++k) before[k] = rig.p(k);
        // The kite moves: every target is 3 units away from its point along x.
        rig.kite->transform().setPosition(rig.kite->transform().position() + Vector3{3, 0, 0});
        w.steps(1);
        const float h = engine::Time::fixedDeltaTime();
        for (int k = 1; k <= 10; ++k) {
            const float rate = c.pulling ? kPull[k] : kIdle[k];
            expectNear(rig.p(k), before[k] + Vector3{3 * rate * h, 0, 0}, "point", k);
        }
    }
}

TEST(BotTail, PointsTurnToFaceThePointBeforeThem) {
    TestWorld w;
    BotTailRig rig(w, 4);
    w.awake();
    // A slanted kite frame, so the tail does not hang straight along the world's up.
    rig.kite->transform().setRotation(engine::Quaternion::Euler(30, 40, 20));
    w.steps(400);
    for (int k = 1; k <= 10; ++k) {
        const Vector3 toPrev = (rig.p(k - 1) - rig.p(k)).normalized();
        EXPECT_GT(Vector3::Dot(rig.r->rab[k]->forward(), toPrev), 0.999f) << k;
        EXPECT_TRUE(finite(rig.r->rab[k]->rotation())) << k;
    }
}

TEST(BotTail, TangleShapeBendsTheTailOntoTheTanglePoint) {
    for (int id : {2, 9, 12}) {
        TestWorld w;
        BotTailRig rig(w, id);
        w.awake();
        Pipa::x1 = id == bots::kDuelId ? 1 : 0;
        Eixo::embol = id == bots::kDuelId ? 12 : id;
        // Points off the rest shape, so every in-place step of the shape shows.
        for (int k = 1; k <= 10; ++k) rig.r->rab[k]->setPosition(rig.p(k) + Vector3{0.1f * k, 0, -0.2f * k});
        std::array<Vector3, 11> old{};
        for (int k = 0; k <= 10; ++k) old[k] = rig.p(k);
        const engine::Quaternion rot1 = rig.r->rab[1]->rotation();
        w.steps(1);
        const float h = engine::Time::fixedDeltaTime();
        const Vector3 p2 = (old[0] + old[5]) * 0.5f;
        expectNear(rig.p(1), (old[0] + old[2]) * 0.5f, "p1", id);
        expectNear(rig.p(2), p2, "p2", id);
        expectNear(rig.p(3), p2, "p3", id);
        expectNear(rig.p(4), (p2 + old[5]) * 0.5f, "p4", id);
        expectNear(rig.p(5), old[5] + (rig.pivoEmbol->position() - old[5]) * (14 * h), "p5", id);
        for (int k = 6; k <= 10; ++k)
            expectNear(rig.p(k), old[k] + (rig.r->fim[k - 1]->position() - old[k]) * (kIdle[k] * h), "outer", k);
        EXPECT_TRUE(rig.r->rab[1]->rotation() == rot1) << "points 1..4 keep their rotations";

        // At rest the inner half settles on the straight line from the root to the tangle point.
        w.steps(600);
        const Vector3 root = rig.p(0), tip = rig.pivoEmbol->position();
        const float at[6] = {0, 0.25f, 0.5f, 0.5f, 0.75f, 1};
        for (int k = 1; k <= 5; ++k) expectNear(rig.p(k), root + (tip - root) * at[k], "settled", k, 1e-3f);
    }
}

TEST(BotTail, OnlyTheTangledBotsTailBends) {
    TestWorld w;
    std::vector<std::unique_ptr<BotTailRig>> rigs;
    for (int id : bots::kIds)
        rigs.push_back(std::make_unique<BotTailRig>(w, id, Vector3{30.0f * id, 60, 0}));
    w.awake();
    Pipa::x1 = 0;
    for (int embol : {5, 0, 12}) {
        Eixo::embol = embol;
        for (auto& r : rigs) r->r->rab[3]->setPosition(r->p(3) + Vector3{0, 0, 1});
        w.steps(1);
        for (auto& r : rigs) {
            if (r->id == bots::kDuelId) continue;  // parked outside a duel
            // The tangle shape puts point 3 exactly on point 2.
            const bool bent = (r->p(3) - r->p(2)).magnitude() < 1e-5f;
            EXPECT_EQ(bent, r->id == embol) << "bot " << r->id << " embol " << embol;
        }
    }
}

TEST(BotTail, CutShowsByTilingCollapsedOuterHalfAndColliders) {
    TestWorld w;
    BotTailRig rig(w, 6);
    w.awake();
    w.steps(1);
    EXPECT_EQ(rig.fita->mainTextureScale().x, 6.0f);
    for (auto* c : rig.cols) EXPECT_TRUE(c->enabled());

    rig.board().cut = 1;
    rig.kite->transform().setPosition(rig.kite->transform().position() + Vector3{2, 0, 0});
    const Vector3 p6 = rig.p(6);
    w.steps(1);
    EXPECT_EQ(rig.fita->mainTextureScale().x, 4.0f);
    EXPECT_EQ(rig.fita->mainTextureScale().y, 1.0f);
    for (int k = 6; k <= 10; ++k) expectNear(rig.p(k), rig.p(5), "collapsed", k);
    EXPECT_FALSE(p6 == rig.p(6));
    EXPECT_TRUE(rig.cols[0]->enabled());
    EXPECT_TRUE(rig.cols[1]->enabled());
    EXPECT_FALSE(rig.cols[2]->enabled());
    EXPECT_FALSE(rig.cols[3]->enabled());

    // A hidden kite leaves the tiling and the colliders as they were, whatever the cut says.
    rig.kite->setActive(false);
    rig.board().cut = 0;
    w.steps(3);
    EXPECT_EQ(rig.fita->mainTextureScale().x, 4.0f);
    EXPECT_FALSE(rig.cols[2]->enabled());
    rig.kite->setActive(true);
    w.steps(1);
    EXPECT_EQ(rig.fita->mainTextureScale().x, 6.0f);
    EXPECT_TRUE(rig.cols[2]->enabled());
    EXPECT_TRUE(rig.cols[3]->enabled());

    // During a duel the tail is parked, yet the cut still sets the tiling and the colliders.
    Pipa::x1 = 1;
    rig.board().cut = 1;
    w.steps(1);
    EXPECT_EQ(rig.fita->mainTextureScale().x, 4.0f);
    EXPECT_FALSE(rig.cols[3]->enabled());
    EXPECT_NEAR(rig.p(1).y, 10, 1e-4f);
}

TEST(BotTail, ACutTailInATangleSitsOnTheTanglePoint) {
    TestWorld w;
    BotTailRig rig(w, 8);
    w.awake();
    rig.board().cut = 1;
    Eixo::embol = 8;
    w.steps(600);
    for (int k = 5; k <= 10; ++k) expectNear(rig.p(k), rig.pivoEmbol->position(), "tip", k, 1e-3f);
}

TEST(BotTail, HiddenTailsParkInTheFlyersColumn) {
    struct Case {
        int id;
        bool kiteShown;
        int x1, arena, deda;
        bool parkedOnly;   // ends on the parking spots
        bool partway;      // parked, then one idle follow from there
        bool ribbonOn;     // ribbon enabled after the step (else off, or untouched when `untouched`)
        bool untouched;
    };
    const Case cases[] = {
        {1, false, 0, 0, 1, true, false, false, false},
        {3, true, 1, 0, 1, true, false, false, false},   // a duel runs: follow, then parked
        {4, true, -1, 0, 1, false, false, true, false},  // a duel that has just closed counts as none
        {5, true, 0, 7, 1, false, true, false, false},   // area change while flying
        {6, true, 0, -1, 1, false, true, false, false},  // -1 counts as set
        {7, true, 0, 7, -1, false, false, false, true},  // a loose kite keeps its ribbon as it was
        {12, true, 0, 0, 1, true, false, false, false},  // duel opponent outside a duel
        {12, true, -1, 0, 1, true, false, false, false},
        {12, false, 1, 0, 1, true, false, false, false},
        {12, true, 1, 4, 1, false, false, true, false},  // the area change means nothing to it
    };
    for (const Case& c : cases) {
        TestWorld w;
        BotTailRig rig(w, c.id);
        w.awake();
        rig.kite->setActive(c.kiteShown);
        Pipa::x1 = c.x1;
        Save::arena = c.arena;
        rig.board().deda = c.deda;
        // A ribbon drawn somewhere else before, to see "untouched".
        rig.r->linR->setEnabled(true);
        for (int k = 0; k < 11; ++k) rig.r->linR->setPosition(k, Vector3{1, 2, 3});
        std::array<Vector3, 11> before{};
        for (int k = 1; k <= 10; ++k) before[k] = rig.p(k);
        w.steps(1);

        const Vector3 f = rig.flyer->transform().position();
        const float h = engine::Time::fixedDeltaTime();
        const bool duel = c.id == bots::kDuelId;
        for (int k = 1; k <= 10; ++k) {
            const Vector3 spot{f.x, duel ? -static_cast<float>(k) : 11.0f - k, f.z};
            if (c.parkedOnly)
                expectNear(rig.p(k), spot, "parked", c.id * 100 + k);
            else if (c.partway)
                expectNear(rig.p(k), spot + (rig.r->fim[k - 1]->position() - spot) * (kIdle[k] * h), "partway", c.id * 100 + k);
            else
                expectNear(rig.p(k), before[k], "followed", c.id * 100 + k);  // already on the targets
            // A parked column looks straight up: a degenerate look that must not break the rotations.
            EXPECT_TRUE(finite(rig.r->rab[k]->rotation())) << c.id << " " << k;
        }
        if (c.untouched) {
            EXPECT_TRUE(rig.r->linR->enabled()) << c.id;
            EXPECT_TRUE(rig.r->linR->getPosition(4) == (Vector3{1, 2, 3})) << c.id;
        } else {
            EXPECT_EQ(rig.r->linR->enabled(), c.ribbonOn) << c.id << " x1 " << c.x1 << " arena " << c.arena;
        }
    }
}

TEST(BotTail, RibbonShowsThePointsAsTheLastStepLeftThem) {
    for (int id : {2, 12}) {
        TestWorld w;
        BotTailRig rig(w, id);
        w.awake();
        Pipa::x1 = id == bots::kDuelId ? 1 : 0;
        rig.kite->transform().setPosition(rig.kite->transform().position() + Vector3{0, 0, 4});
        w.steps(3);
        std::array<Vector3, 11> before{};
        for (int k = 0; k <= 10; ++k) before[k] = rig.p(k);
        w.steps(1);
        EXPECT_TRUE(rig.r->linR->enabled());
        for (int k = 0; k <= 10; ++k) expectNear(rig.r->linR->getPosition(k), before[k], "ribbon", k);
        EXPECT_FALSE(rig.p(5) == before[5]);
    }
}

TEST(BotTail, PauseFreezesTheTailAndTheRootIsNeverMovedByIt) {
    TestWorld w;
    BotTailRig rig(w, 9);
    w.awake();
    w.steps(1);
    Menu::pause = true;
    rig.board().cut = 1;
    rig.kite->transform().setPosition(rig.kite->transform().position() + Vector3{5, 0, 0});
    std::array<Vector3, 11> before{};
    for (int k = 0; k <= 10; ++k) before[k] = rig.p(k);
    w.steps(10);
    for (int k = 0; k <= 10; ++k) EXPECT_TRUE(rig.p(k) == before[k]) << k;
    EXPECT_TRUE(rig.cols[2]->enabled());
    EXPECT_EQ(rig.fita->mainTextureScale().x, 6.0f);
    Menu::pause = false;
    rig.kite->setActive(false);
    w.steps(2);
    EXPECT_TRUE(rig.p(0) == before[0]);  // parking leaves the root on the kite
}
