// Catching a loose bot kite on the player's line: the line boxes entering the tail start a catch
// (reward, cost, anchor, design, sound), the clone hangs and slides one line point at a time, tears
// after the bot's tear time of unbroken pulling, drops when the player's kite is lost, the player walks
// or the bot's kite has respawned, tumbles toward the bot's target and lands below height 19.
#include <gtest/gtest.h>

#include <cmath>

#include "BotTailRig.h"
#include "engine/core/Time.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// The player flying a kite, as a catch needs: kite up, kite mode.
void playerFlying() {
    Pipa::deda = 1;
    MovPlayer::movAct = 1;
    Invent::hp = 100;
}

// A rig whose clone hangs at line point k (started as the trigger would, then one step).
struct Hanging {
    TestWorld w;
    BotTailRig rig;
    explicit Hanging(int id, int k = 10) : rig(w, id) {
        w.awake();
        playerFlying();
        rig.board().deda = -1;
        w.steps(1);  // the hidden clone takes the loose kite's tail
        rig.r->tgt = k;
        rig.r->PosAparo();
        w.steps(1);
    }
    BotBlackboard& b() { return rig.board(); }
    BotRabi& r() { return *rig.r; }
};

// Seconds of unbroken pulling before each bot's caught kite tears off, bots 1 to 10: the rows written
// out here, not read from the roster, so that a changed roster row shows.
constexpr float kTearTime[11] = {0, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f};

float tearSteps(int id) { return kTearTime[id] / engine::Time::fixedDeltaTime(); }

}  // namespace

TEST(BotCatch, CreationSetsHangPointAndPivotRateButKeepsASeededPullTimer) {
    TestWorld w;
    BotTailRig rig(w, 7);
    rig.r->tgt = 3;
    rig.r->veloPivo = 5;
    rig.r->fatiTime = 0.25f;
    w.awake();
    EXPECT_EQ(rig.r->tgt, 10);
    EXPECT_EQ(rig.r->veloPivo, 20);
    EXPECT_EQ(rig.r->fatiTime, 0.25f);
}

TEST(BotCatch, LineBoxesEnteringALooseTailStartACatch) {
    TestWorld w;
    BotTailRig rig(w, 3);
    w.awake();
    playerFlying();
    rig.kiteMat->setMainTexture("BotKite07");
    rig.looseTailThrough(7);
    w.steps(1);
    EXPECT_EQ(rig.board().aparo, 1);
    EXPECT_EQ(rig.r->tgt, 7);
    EXPECT_EQ(Menu::xpShow, 10);
    EXPECT_EQ(Menu::xpT, 0);
    EXPECT_EQ(Invent::hp, 92);
    EXPECT_EQ(rig.r->pontoRabi->transform().parent(), &rig.r->linP[7]->transform());
    EXPECT_EQ(rig.cloneMat->mainTexture(), "BotKite07");
    EXPECT_TRUE(rig.aud->isPlaying());
    EXPECT_EQ(rig.r->veloPivo, 20);

    // The clone shows from the next step on and hangs at the touched line point.
    w.steps(1);
    EXPECT_TRUE(rig.clone->activeSelf());
    EXPECT_TRUE(rig.r->linRclone->enabled());
    w.steps(200);
    EXPECT_LT(Vector3::Distance(rig.r->pivo->position(), rig.linePoint(7)), 1e-3f);
    EXPECT_TRUE(rig.r->apCol->position() == rig.r->pivo->position());
    EXPECT_LT(Vector3::Distance(rig.c(4), rig.linePoint(7)), 1e-2f);
    EXPECT_LT(rig.c(0).y, rig.c(3).y);  // the kite end hangs below the hook
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(rig.r->linRclone->getPosition(k) == rig.c(k)) << k;
    // One catch, paid once: the tail still lying on the line starts nothing new.
    EXPECT_EQ(Menu::xpShow, 10);
    EXPECT_EQ(Invent::hp, 92);
}

TEST(BotCatch, AFlyingKitesTailOnlyMovesTheHangPoint) {
    TestWorld w;
    BotTailRig rig(w, 5);
    w.awake();
    playerFlying();
    rig.tailThrough(13);
    w.steps(1);
    EXPECT_EQ(rig.r->tgt, 13);
    EXPECT_EQ(rig.board().aparo, 0);
    EXPECT_EQ(Menu::xpShow, 0);
    EXPECT_EQ(Invent::hp, 100);
    EXPECT_FALSE(rig.clone->activeSelf());
}

TEST(BotCatch, AnotherLineBoxDuringAHangMovesTheHangPointWithoutPay) {
    Hanging h(2, 7);
    h.rig.tailThrough(15);
    h.w.steps(1);
    EXPECT_EQ(h.r().tgt, 15);
    EXPECT_EQ(h.b().aparo, 1);
    EXPECT_EQ(Menu::xpShow, 10);
    EXPECT_EQ(Invent::hp, 92);
}

TEST(BotCatch, ReelingInSlidesTheCloneOnePointAtATimeToTheHand) {
    Hanging h(4, 12);
    Eixo::vem = true;
    int last = h.r().tgt;
    bool sawRate2 = false;
    for (int s = 0; s < 3000 && h.r().tgt > 0; ++s) {
        const Vector3 pivot = h.r().pivo->position();
        const Vector3 point = h.rig.linePoint(h.r().tgt);
        h.w.steps(1);
        EXPECT_EQ(h.r().veloPivo, 2);
        sawRate2 = true;
        const int now = h.r().tgt;
        ASSERT_GE(now, last - 1);
        // The hang point moves on only once the pivot has come within 1 of the current one.
        if (now < last) {
            const Vector3 moved = pivot + (point - pivot) * std::fmin(1.0f, 2 * engine::Time::fixedDeltaTime());
            EXPECT_LT(Vector3::Distance(moved, point), 1.0f);
        }
        last = now;
    }
    EXPECT_TRUE(sawRate2);
    ASSERT_EQ(h.r().tgt, 0);
    // It stays on the hand's point, and the pivot keeps the slow rate after the reel-in stops.
    Eixo::vem = false;
    h.w.steps(300);
    EXPECT_EQ(h.r().tgt, 0);
    EXPECT_EQ(h.r().veloPivo, 2);
    EXPECT_LT(Vector3::Distance(h.r().pivo->position(), h.rig.linePoint(0)), 1e-2f);
    EXPECT_EQ(h.b().aparo, 1);
}

TEST(BotCatch, ATangleAloneSlidesWithoutCountingTowardATear) {
    Hanging h(6, 9);
    Eixo::embol = 3;  // any tangle, with any bot
    h.w.steps(400);
    EXPECT_LT(h.r().tgt, 9);
    EXPECT_EQ(h.r().fatiTime, 0);
    EXPECT_EQ(h.b().aparo, 1);
}

TEST(BotCatch, UnbrokenPullingTearsAfterTheBotsTearTime) {
    for (int id = 1; id <= 10; ++id) {
        Hanging h(id);
        Eixo::puxa = true;
        const int n = static_cast<int>(std::lround(tearSteps(id)));
        h.w.steps(n - 1);
        EXPECT_EQ(h.b().aparo, 1) << id;
        EXPECT_TRUE(h.rig.effects.empty()) << id;
        h.w.steps(2);
        EXPECT_EQ(h.b().aparo, -1) << id;
        ASSERT_EQ(h.rig.effects.size(), 1u) << id;
        EXPECT_EQ(h.rig.effects[0], "Tear");
        EXPECT_EQ(h.r().fatiTime, 0) << id;
        // The fall started in the tearing step: the anchor is off the line.
        EXPECT_EQ(h.r().pontoRabi->transform().parent(), nullptr) << id;
    }
}

TEST(BotCatch, ReleasingThePullForOneStepRestartsTheTearCount) {
    for (int id : {1, 5, 9}) {
        Hanging h(id);
        const int n = static_cast<int>(std::lround(tearSteps(id)));
        Eixo::puxa = true;
        h.w.steps(n - 5);
        Eixo::puxa = false;
        h.w.steps(1);
        EXPECT_EQ(h.r().fatiTime, 0) << id;
        Eixo::puxa = true;
        h.w.steps(n - 5);
        EXPECT_EQ(h.b().aparo, 1) << id;
        h.w.steps(10);
        EXPECT_EQ(h.b().aparo, -1) << id;
    }
}

TEST(BotCatch, TheCloneSpinsAtTheBotsRatePullingOrNot) {
    for (int id = 1; id <= 10; ++id) {
        for (bool pulling : {true, false}) {
            Hanging h(id);
            Eixo::puxa = pulling;
            Eixo::vem = !pulling;  // reeling in counts as not pulling
            const Quaternion before = h.r().pipApRot->localRotation();
            h.w.steps(1);
            const Quaternion turn = Quaternion::Inverse(before) * h.r().pipApRot->localRotation();
            const BotSettings& s = bots::settings(id);
            const float expect = (pulling ? s.catchSpinPulling : s.catchSpinIdle) * engine::Time::fixedDeltaTime();
            EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), turn), expect, 1e-2f) << id << " " << pulling;
            // About its own z axis.
            EXPECT_TRUE(turn == Quaternion::AngleAxis(expect, Vector3::forward())) << id;
        }
    }
}

TEST(BotCatch, AHangingCloneDropsWhenThePlayerLosesTheKiteWalksOrTheBotKiteRespawns) {
    enum What { KiteLost, OnFoot, Respawned };
    for (What what : {KiteLost, OnFoot, Respawned}) {
        Hanging h(8);
        Eixo::puxa = true;
        h.w.steps(5);
        const float pulled = h.r().fatiTime;
        if (what == KiteLost) Pipa::deda = -1;
        if (what == OnFoot) MovPlayer::movAct = 0;
        if (what == Respawned) h.b().deda = 1;
        h.w.steps(1);
        EXPECT_EQ(h.b().aparo, -1) << what;
        EXPECT_TRUE(h.rig.effects.empty()) << what;
        EXPECT_EQ(h.r().pontoRabi->transform().parent(), nullptr) << what;
        // A drop while pulling keeps the pulling time.
        EXPECT_GT(h.r().fatiTime, pulled) << what;
    }
}

TEST(BotCatch, TheRespawnedKitesNextLossCanBeCaughtAfterAStaleHang) {
    // A clone left hanging while its bot respawned must not swallow the bot's next loose kite.
    Hanging h(2);
    h.b().deda = 1;  // the bot's kite respawns
    h.w.steps(1);
    ASSERT_EQ(h.b().aparo, -1);
    h.b().deda = -1;  // cut again: a loose kite that is not caught
    EXPECT_NE(h.b().aparo, 1);
    h.r().tgt = 4;
    h.r().PosAparo();
    EXPECT_EQ(h.b().aparo, 1);
    EXPECT_EQ(Menu::xpShow, 20);
    EXPECT_EQ(Invent::hp, 84);
}

TEST(BotCatch, DroppedCloneTumblesTowardTheBotsTargetInDegrees) {
    for (int id = 1; id <= 10; ++id) {
        Hanging h(id);
        // Distinct values per publisher, so each axis shows which one it read.
        Menu::rand45g = 20;
        Menu::rand90g = 30;
        Menu::rand180g = 100;
        Menu::rand360g = 200;
        // Keep the clone aloft so the turn can settle: the fall target on the clone itself.
        h.r().fimC[10]->setPosition(h.rig.c(0));
        Pipa::deda = -1;
        h.w.steps(1500);
        ASSERT_EQ(h.b().aparo, -1) << id;
        // Each bot's publishers per axis, written out (45 reads 20, 90 reads 30, 180 reads 100, 360
        // reads 200), not read from the roster.
        static constexpr float kTarget[11][3] = {{},           {20, 200, 30}, {20, 100, 20}, {30, 200, 30},
                                                 {20, 200, 30}, {30, 100, 20}, {20, 200, 30}, {30, 200, 20},
                                                 {30, 100, 30}, {20, 200, 30}, {20, 200, 20}};
        const float* e = kTarget[id];
        const Quaternion target = Quaternion::Euler(e[0], e[1], e[2]);
        EXPECT_LT(Quaternion::Angle(h.r().rabC[0]->rotation(), target), 0.5f) << id;
    }
}

TEST(BotCatch, DroppedCloneLandsBelowHeight19WithEffects) {
    Hanging h(10);
    Pipa::deda = -1;
    h.w.steps(1);
    ASSERT_EQ(h.b().aparo, -1);
    int steps = 1;
    while (h.b().aparo == -1 && steps < 5000) {
        h.w.steps(1);
        ++steps;
        if (h.b().aparo == -1) {
            EXPECT_GE(h.rig.c(0).y, 19.0f);
            // While falling the pick-up collider rides on the kite end (set before the point moves).
            EXPECT_TRUE(h.r().linRclone->enabled());
        }
    }
    ASSERT_EQ(h.b().aparo, 0);
    EXPECT_GT(steps, 100);  // a slow sink, not a jump
    ASSERT_EQ(h.rig.effects.size(), 2u);
    EXPECT_EQ(h.rig.effects[0], "LandDust");
    EXPECT_EQ(h.rig.effects[1], "LandBits");
    EXPECT_FALSE(h.rig.clone->activeSelf());
    EXPECT_FALSE(h.r().linRclone->enabled());
    EXPECT_EQ(h.r().pontoRabi->transform().parent(), &h.r().linP[0]->transform());
}

TEST(BotCatch, PickingUpAFallingCloneEndsTheCatchWithoutLandingEffects) {
    Hanging h(1);
    Pipa::deda = -1;
    h.w.steps(20);
    ASSERT_EQ(h.b().aparo, -1);
    h.b().aparo = 0;  // the player touched the clone
    h.w.steps(1);
    EXPECT_TRUE(h.rig.effects.empty());
    EXPECT_FALSE(h.rig.clone->activeSelf());
}

TEST(BotCatch, AFallingCloneCaughtAgainPaysAndCostsAgain) {
    Hanging h(5);
    MovPlayer::movAct = 0;
    h.w.steps(3);
    ASSERT_EQ(h.b().aparo, -1);
    MovPlayer::movAct = 1;
    h.rig.tailThrough(3);
    h.w.steps(1);
    EXPECT_EQ(h.b().aparo, 1);
    EXPECT_EQ(h.r().tgt, 3);
    EXPECT_EQ(Menu::xpShow, 20);
    EXPECT_EQ(Invent::hp, 84);
}

TEST(BotCatch, TheHiddenCloneShadowsTheLooseKitesTail) {
    TestWorld w;
    BotTailRig rig(w, 9);
    w.awake();
    rig.r->rabC[5]->setPosition({3, 3, 3});
    w.steps(1);  // the kite flies: nothing copied
    EXPECT_TRUE(rig.c(5) == (Vector3{3, 3, 3}));
    rig.board().deda = -1;
    w.steps(1);
    EXPECT_TRUE(rig.r->pivo->position() == (Vector3{3, 3, 3}));  // clone point 5 as it stood
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(rig.c(k) == rig.p(k)) << k;
    EXPECT_FALSE(rig.clone->activeSelf());
    EXPECT_EQ(rig.r->pontoRabi->transform().parent(), &rig.r->linP[0]->transform());
}

TEST(BotCatch, ACutTailKeepsTheClonesOuterHalfOnPoint5InEveryState) {
    for (int state : {0, 1, -1}) {
        Hanging h(3);
        h.b().cut = 1;
        if (state == -1) MovPlayer::movAct = 0;
        if (state == 0) h.b().aparo = 0;
        h.w.steps(30);
        if (state != 0) {
            ASSERT_EQ(h.b().aparo, state);
        }
        for (int k = 6; k < 10; ++k) EXPECT_TRUE(h.rig.c(k) == h.rig.c(5)) << state << " " << k;
    }
}

TEST(BotCatch, PauseStopsTheCatchButNotItsStart) {
    Hanging h(6);
    Eixo::puxa = true;
    h.w.steps(10);
    const float pulled = h.r().fatiTime;
    const Vector3 c0 = h.rig.c(0);
    Menu::pause = true;
    h.w.steps(200);
    EXPECT_EQ(h.r().fatiTime, pulled);
    EXPECT_TRUE(h.rig.c(0) == c0);
    EXPECT_EQ(h.b().aparo, 1);
    // A touch during the pause still moves the hang point.
    h.rig.tailThrough(2);
    h.w.steps(1);
    EXPECT_EQ(h.r().tgt, 2);
}

TEST(BotCatch, TheDuelOpponentsTailCatchesNothing) {
    TestWorld w;
    BotTailRig rig(w, bots::kDuelId);
    w.awake();
    Pipa::x1 = 1;
    rig.board().deda = -1;
    rig.r->tgt = 5;
    rig.r->PosAparo();
    w.steps(5);
    EXPECT_EQ(rig.board().aparo, 0);
    EXPECT_EQ(Menu::xpShow, 0);
    EXPECT_EQ(rig.r->tgt, 5);  // its creation sets nothing either
}
