// The bot control: attack test, attack moves, safety rules, re-roll, tangle reel-in, group variants
// and the aim guide, driven through physics steps of a small rig.
#include <gtest/gtest.h>

#include <vector>

#include "BotRig.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/bots/control/BotGuia.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Ids 1 to 10 are the city bots and 12 is the duel opponent; there is no 11, so loops run over
// this list and not over a plain range.
constexpr int kAllIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

// The loop ties the class name to the shared naming helper. The two literals below it pin the text
// itself: a two-digit number for a city bot, a word for the duel opponent.
TEST(BotControl, ClassNamesAreTheBotTagAndTheRole) {
    TestWorld w;
    for (int id : kAllIds) {
        BotEixo e(id);
        char buf[16];
        EXPECT_EQ(e.className(), bots::roleClassName(id, "eixo", buf));
    }
    EXPECT_EQ(BotEixo(1).className(), "B01eixo");
    EXPECT_EQ(BotEixo(12).className(), "Proeixo");
}

// The attack needs all five conditions; each one failing alone blocks it, for every bot and its own
// threshold.
TEST(BotControl, AttackTestEachConditionFailingAlone) {
    // None is the control case. In the others one condition sits on or just past its limit while
    // the rest hold, so a blocked attack can be put down to that one condition.
    enum Fail { None, PlayerLineAtThreshold, OwnLineAt15, KiteAt50, Escape, Permission1 };
    for (int id : kAllIds) {
        for (Fail f : {None, PlayerLineAtThreshold, OwnLineAt15, KiteAt50, Escape, Permission1}) {
            TestWorld w;
            BotRig r(w, id);
            // Creation leaves the duel opponent inactive, and an inactive bot takes the rest pose,
            // so the flag is set by hand for the sake of id 12.
            r.board().ativo = 1;
            r.readyToAttack(40);
            const float thr = bots::settings(id).attackThreshold;
            switch (f) {
            case None: break;
            // Exactly the threshold must block: the player's line has to be strictly longer than
            // this bot's own value.
            case PlayerLineAtThreshold: Eixo::dist = thr; break;
            // Shortening the rod moves the bot's kite, so the player is placed again at distance
            // 40. Otherwise the distance condition could fail as well.
            case OwnLineAt15: r.rod(330, 0, 0, 15); r.playerAt(40, thr + 5); break;
            case KiteAt50: r.playerAt(50.01f, thr + 5); break;
            case Escape: Eixo::escape = 1; break;
            case Permission1: r.board().decide = 1; break;
            }
            w.steps(1);
            EXPECT_EQ(r.ctl.ataque(), f == None) << "bot " << id << " case " << f;
        }
    }
}

TEST(BotControl, FarAttackDivesCloseAttackPullsExactly25KeepsTheAction) {
    struct Case {
        float d;
        int before, after;
    };
    // Above 25 the attack dives (40 gives 2), below it pulls (10 gives 1). At exactly 25 neither
    // branch writes the action. Two different starting actions, 4 and 0, show that it is kept and
    // not set to a fixed value.
    for (Case c : {Case{40, 0, 2}, Case{10, 0, 1}, Case{25, 4, 4}, Case{25, 0, 0}}) {
        TestWorld w;
        BotRig r(w, 3);
        r.readyToAttack(c.d);
        r.board().action = c.before;
        w.steps(1);
        EXPECT_TRUE(r.ctl.ataque());
        EXPECT_EQ(r.board().action, c.after) << "distance " << c.d;
    }
}

TEST(BotControl, AttackRollsTowardTheAimAndStretchesTheLineTowardThePlayer) {
    TestWorld w;
    BotRig r(w, 2);
    r.readyToAttack(40);
    r.board().tgtDir = 90;
    // The player sits 40 to the side of the bot's kite, which keeps the attack in its diving range
    // while the pivot-to-player distance differs from the line length.
    r.playerKite.transform().setPosition(r.kite() + Vector3{-40, 0, 0});
    const float before = r.length();
    const float linJard = Vector3::Distance(r.pivot.transform().position(), r.playerKite.transform().position());
    w.steps(1);
    // The line eases toward the pivot-to-player distance at rate 0.4 (the dive adds nothing).
    EXPECT_NEAR(r.length(), before + (linJard - before) * 0.4f * 0.02f, 1e-3f);
    // One step must turn the roll visibly without reaching the aim of 90. Angles read from 0 to
    // 360, so a turn to the negative side would come out near 360 and fail the upper bound.
    EXPECT_GT(r.euler().z, 0.5f);
    EXPECT_LT(r.euler().z, 90.0f);
}

// Each safety rule on and just off its bounds; later rules override earlier ones.
TEST(BotControl, SafetyRulesByEulerBandAndLineLength) {
    struct Case {
        float x, y, len;
        int action;
        float backDir;  // -1: untouched
    };
    // The rules run in the order pitch, yaw, short line, long line, and each writes over what came
    // before. The long-line rule sets the action but not backDir: in the last row pitch 350 writes
    // dive and 0, then length 150 changes the action to 5 and leaves the 0 standing.
    const Case cases[] = {
        {335, 0, 60, 0, -1},     // settled: nothing
        {340, 0, 60, 0, -1},     // the bounds themselves are outside the bands
        {290, 0, 60, 0, -1},
        {330, 80, 60, 0, -1},
        {330, 280, 60, 0, -1},
        {341, 0, 60, 2, 0},      // too low
        {339, 0, 60, 0, -1},
        {275, 0, 60, 2, 180},    // overhead
        {261, 0, 60, 2, 180},
        {291, 0, 60, 0, -1},
        {330, 81, 60, 2, 90},    // turned off the wind
        {330, 79, 60, 0, -1},
        {330, 180, 60, 0, -1},   // exactly 180 is in neither yaw band
        {330, 181, 60, 2, 270},
        {330, 279, 60, 2, 270},
        {330, 281, 60, 0, -1},
        {341, 100, 60, 2, 90},   // the yaw rule overrides the pitch rule
        {330, 0, 14.9f, 2, 0},   // too short a line
        {330, 100, 14.9f, 2, 0}, // ... overrides the yaw rule
        {330, 0, 15, 0, -1},
        {330, 0, 145, 0, -1},
        {330, 0, 145.1f, 5, -1}, // too long
        {350, 0, 150, 5, 0},     // pitch says dive, the last rule says reel in
    };
    for (const Case& c : cases) {
        TestWorld w;
        BotRig r(w, 5);
        r.rod(c.x, c.y, 0, c.len);
        r.board().action = 0;
        // 33 is a value no rule writes, so finding it afterwards proves backDir was not touched.
        r.board().backDir = 33;
        w.steps(1);
        EXPECT_EQ(r.board().action, c.action) << c.x << " " << c.y << " " << c.len;
        EXPECT_FLOAT_EQ(r.board().backDir, c.backDir < 0 ? 33.0f : c.backDir) << c.x << " " << c.y << " " << c.len;
    }
}

TEST(BotControl, ReRollAfter2_5SecondsWithoutAttack) {
    TestWorld w;
    BotRig r(w, 4);
    // Pitch 335 and length 30 trigger no safety rule, and the list for this length holds a single
    // action, so the random re-roll has a known result.
    r.rod(335, 0, 0, 30);
    r.board().action = 0;
    w.steps(124);  // 2.48 s
    EXPECT_EQ(r.board().action, 0);
    w.steps(2);  // 2.52 s: the short-line list gives a let-out
    EXPECT_EQ(r.board().action, 4);
    // The timer starts over with the re-roll; up to two steps of 0.02 s may have gone by since.
    EXPECT_LT(r.ctl.randT(), 0.05f);
}

TEST(BotControl, ReRollWhilePullingGivesThePostPullSpin) {
    TestWorld w;
    BotRig r(w, 7);
    // The pull shortens the line throughout, so it starts long. Were it to fall below 15 within
    // the 126 steps, the short-line rule would force a dive and hide the result.
    r.rod(335, 0, 0, 90);
    r.board().action = 1;
    w.steps(124);
    EXPECT_EQ(r.board().action, 1);
    w.steps(2);
    // Action 3 is in none of the line-length lists, so it can come only from the separate branch
    // for a bot that was pulling.
    EXPECT_EQ(r.board().action, 3);
}

TEST(BotControl, AttackingStopsTheReRollTimer) {
    TestWorld w;
    BotRig r(w, 1);
    r.readyToAttack(40);
    w.steps(10);
    // Had the timer run through these ten steps it would read 0.2.
    EXPECT_FLOAT_EQ(r.ctl.randT(), 0.0f);
}

TEST(BotControl, ActionReRollByLineLengthBand) {
    struct Case {
        float len;
        std::vector<int> allowed;  // empty: unchanged (and backDir unchanged)
        bool backDirDrawn;
    };
    // The limits 15, 50, 100 and 145 belong to no band, so a line of exactly that length keeps its
    // action, as does 160 beyond the last band. Length 10 gives a dive but draws no backDir.
    const Case cases[] = {
        {10, {2}, false}, {15, {}, false}, {30, {4}, true}, {50, {}, false}, {70, {0, 1, 2}, true},
        {100, {}, false}, {120, {5}, true}, {145, {}, false}, {160, {}, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        BotRig r(w, 9);
        // The re-roll is called directly and reads the line length from the board, so no rod is
        // posed and no physics step runs that could let a safety rule interfere.
        r.board().distLin = c.len;
        for (int i = 0; i < 20; ++i) {
            // Both values are set afresh for each draw: 3 is in no list and -7 lies outside the
            // drawn range of 0 to 360, so an untouched field can be told from a drawn one.
            r.board().action = 3;
            r.board().backDir = -7;
            r.ctl.ActPack01();
            if (c.allowed.empty()) {
                EXPECT_EQ(r.board().action, 3) << c.len;
            } else {
                bool ok = false;
                for (int a : c.allowed) ok |= a == r.board().action;
                EXPECT_TRUE(ok) << c.len << " gave " << r.board().action;
            }
            if (c.backDirDrawn) {
                EXPECT_GE(r.board().backDir, 0.0f);
                EXPECT_LE(r.board().backDir, 360.0f);
            } else {
                EXPECT_FLOAT_EQ(r.board().backDir, -7.0f) << c.len;
            }
        }
    }
}

TEST(BotControl, ActPack02DrawsDiveOrSpinExceptForBot1) {
    TestWorld w;
    BotRig r(w, 2);
    bool seen2 = false, seen3 = false;
    // The draw is random, so it is repeated until missing one of the two actions would be very
    // unlikely.
    for (int i = 0; i < 50; ++i) {
        r.ctl.ActPack02();
        seen2 |= r.board().action == 2;
        seen3 |= r.board().action == 3;
        EXPECT_TRUE(r.board().action == 2 || r.board().action == 3);
    }
    EXPECT_TRUE(seen2 && seen3);
    BotRig one(w, 1);
    // 4 is neither of the two possible draws, so keeping it shows that bot 1 draws nothing.
    one.board().action = 4;
    one.ctl.ActPack02();
    EXPECT_EQ(one.board().action, 4);
}

TEST(BotControl, EscapeRulePullsNearTheKnotButSafetyStillWins) {
    {
    TestWorld w;
    BotRig r(w, 2);
    r.rod(330, 0, 0, 60);
    r.playerKite.transform().setPosition(r.kite() + Vector3{5, 0, 0});  // embP: 5 away
    // The escape flag does two things here: it blocks the attack, and with the player's kite 5
    // away it orders a pull.
    Eixo::escape = 1;
    w.steps(1);
    EXPECT_EQ(r.board().action, 1);
    EXPECT_FALSE(r.ctl.ataque());
    }
    TestWorld w2;
    BotRig s(w2, 2);
    // The escape rule writes 1 first, then the safety rule for lines under 15 writes 2, so the
    // order of the two decides the outcome.
    s.rod(330, 0, 0, 10);  // too short: the safety rule turns the pull into a dive
    s.playerKite.transform().setPosition(s.kite() + Vector3{5, 0, 0});
    Eixo::escape = 1;
    w2.steps(1);
    EXPECT_EQ(s.board().action, 2);
}

TEST(BotControl, TangleReelInShortensAt2_2AndReleasesBelow10) {
    {
    TestWorld w;
    BotRig r(w, 8);
    r.rod(330, 0, 0, 11);
    // A let-out would lengthen the line at 4 per second. The tangle has to replace it with action
    // 0, and it also wins over the short-line dive that a length under 15 would otherwise bring.
    r.board().action = 4;
    // The tangle code is the id of the bot concerned, here this rig's own.
    Eixo::embol = 8;
    Eixo::escape = 1;
    w.steps(10);  // 0.2 s: 11 - 0.44
    EXPECT_NEAR(r.length(), 11 - 0.44f, 1e-3f);
    EXPECT_EQ(r.board().action, 0);
    EXPECT_EQ(Eixo::embol, 8);
    // At 0.044 per step the line passes 10 on about the 23rd step from the start (11 - 1.012 =
    // 9.988). The release clears both the tangle and the escape flag.
    w.steps(30);  // well below 10 now
    EXPECT_EQ(Eixo::embol, 0);
    EXPECT_EQ(Eixo::escape, 0);
    }
    // Another bot's tangle code is not this bot's business.
    TestWorld w2;
    BotRig s(w2, 3);
    s.rod(330, 0, 0, 11);
    Eixo::embol = 4;
    // 40 steps is as long as bot 8 needed to finish its release, so a bot that answered to any
    // code would have cleared this one.
    w2.steps(40);
    EXPECT_EQ(Eixo::embol, 4);
}

TEST(BotControl, RestPoseByGroup) {
    for (int id : {1, 12}) {
        TestWorld w;
        BotRig r(w, id);
        Menu::vento = 30;
        // The inactive flag selects the rest pose. Pose, length and action are then set to other
        // values, so the step has to overwrite each of them.
        r.board().ativo = 0;
        r.rod(300, 10, 50, 40);
        r.board().action = 2;
        w.steps(1);
        EXPECT_NEAR(r.euler().x, 340, 1e-2f);
        // City bots rest facing the wind heading; the duel opponent rests at 0 whatever the wind.
        EXPECT_NEAR(r.euler().y, id == 12 ? 0.0f : 30.0f, 1e-2f);
        EXPECT_FLOAT_EQ(r.length(), 1.0f);
        EXPECT_EQ(r.board().action, 0);
        EXPECT_FALSE(r.reel.activeSelf());
    }
}

// No step runs here: the values are those that creation leaves behind. The gated bots are 6, 8 and
// 10.
TEST(BotControl, CreationSetsActiveForCityBotsAndShortLineForGatedOnes) {
    for (int id : kAllIds) {
        TestWorld w;
        BotRig r(w, id);
        EXPECT_EQ(r.board().ativo, id == 12 ? 0 : 1) << id;
        const bool gated = id == 6 || id == 8 || id == 10;
        EXPECT_FLOAT_EQ(r.length(), gated ? 2.0f : 0.0f) << id;
        EXPECT_EQ(r.ctl.angCol(), 1);
    }
}

TEST(BotControl, GatedBotsReelInOnFootStandDownAndHoldStillInOtherModes) {
    {
    TestWorld w;
    BotRig r(w, 6);
    engine::GameObject& kite = w.create("Kite6");
    r.ctl.pipOri = &kite;
    // A length of 2 is far under the short-line limit, yet the action must come out as 5: on foot
    // the reel-in takes the place of the safety dive.
    r.rod(330, 0, 0, 2);
    MovPlayer::movAct = 0;
    w.steps(10);  // 0.2 s at 4/s
    EXPECT_NEAR(r.length(), 1.2f, 1e-3f);
    EXPECT_EQ(r.board().action, 5);
    // Five more steps take the line from 1.2 to about 0.8. On the way the bot stands down: it goes
    // inactive, sets solo and hides its kite object.
    w.steps(5);
    EXPECT_EQ(r.board().ativo, 0);
    EXPECT_EQ(r.board().solo, 1);
    EXPECT_FALSE(kite.activeSelf());
    }
    for (int mode : {2, 3, 10, 11}) {
        TestWorld w2;
        BotRig s(w2, 10);
        s.rod(330, 0, 0, 40);
        const Quaternion q = s.pivot.transform().rotation();
        // If the tangle were handled in these modes, 20 steps would take 0.88 off the line, so the
        // exact length check below would catch it.
        Eixo::embol = 10;  // not even a tangle reels in
        MovPlayer::movAct = mode;
        w2.steps(20);
        EXPECT_FLOAT_EQ(s.length(), 40.0f) << mode;
        EXPECT_EQ(Quaternion::Angle(q, s.pivot.transform().rotation()), 0.0f) << mode;
        EXPECT_EQ(Eixo::embol, 10);
    }

    // An ungated bot flies on foot.
    {
    TestWorld w3;
    BotRig u(w3, 7);
    // Pitch 335 sets off no safety rule, so the let-out runs undisturbed: ten steps at 4 per
    // second add 0.8.
    u.rod(335, 0, 0, 40);
    u.board().action = 4;
    MovPlayer::movAct = 0;
    w3.steps(10);
    EXPECT_NEAR(u.length(), 40.8f, 1e-3f);
    }
}

TEST(BotControl, AreaRelocationRunsDuringTheSignalAndBot1WakesTheGatedBots) {
    {
    TestWorld w;
    BotRig r(w, 1);
    engine::GameObject& place = w.create("Place3");
    place.transform().setPosition({100, 21, 200});
    r.ctl.arenaTgt[3] = &place.transform();
    engine::GameObject& holder = w.create("Holder");
    auto& c6 = holder.addComponent<engine::BoxCollider>();
    auto& c8 = holder.addComponent<engine::SphereCollider>();
    auto& c10 = holder.addComponent<engine::CapsuleCollider>();
    for (engine::Component* c : std::vector<engine::Component*>{&c6, &c8, &c10}) c->setEnabled(false);
    r.ctl.bot06 = &c6;
    r.ctl.bot08 = &c8;
    r.ctl.bot10 = &c10;
    w.awake();

    // -1 means no signal: the flyer stays where it is and the three colliders stay off.
    Save::arena = -1;
    w.steps(1);
    EXPECT_FALSE(c6.enabled());
    EXPECT_EQ(r.flyer.transform().position(), (Vector3{0, 21, 0}));

    r.board().ativo = 0;  // also while the kite is loose
    // The signal is the index into arenaTgt, so 3 picks the place set above.
    Save::arena = 3;
    Menu::vento = -20;
    w.steps(1);
    EXPECT_EQ(r.flyer.transform().position(), (Vector3{100, 21, 200}));
    EXPECT_TRUE(c6.enabled() && c8.enabled() && c10.enabled());
    }
    // Other bots relocate too but wake nobody; the duel opponent never relocates.
    TestWorld w2;
    BotRig two(w2, 2);
    two.ctl.arenaTgt[3] = &w2.create("P").transform();
    two.ctl.arenaTgt[3]->setPosition({5, 5, 5});
    BotRig pro(w2, 12);
    // The duel opponent gets the same target as bot 2, so its staying put is not due to an empty
    // slot.
    pro.ctl.arenaTgt[3] = two.ctl.arenaTgt[3];
    Save::arena = 3;
    w2.steps(1);
    EXPECT_EQ(two.flyer.transform().position(), (Vector3{5, 5, 5}));
    EXPECT_EQ(pro.flyer.transform().position(), (Vector3{0, 21, 0}));
}

TEST(BotControl, PauseStopsTheStepAndFreezesCityFlyerAnimators) {
    TestWorld w;
    BotRig city(w, 2);
    BotRig pro(w, 12);
    auto& a1 = city.flyer.addComponent<engine::Animator>();
    auto& a2 = pro.flyer.addComponent<engine::Animator>();
    city.ctl.botAnim = &a1;
    pro.ctl.botAnim = &a2;
    w.awake();
    city.rod(335, 0, 0, 40);
    // Running, five steps of let-out would add 0.4, so an unchanged length shows that the step was
    // skipped.
    city.board().action = 4;
    Menu::pause = true;
    w.steps(5);
    EXPECT_FALSE(a1.enabled());
    EXPECT_TRUE(a2.enabled());
    EXPECT_FLOAT_EQ(city.length(), 40.0f);
}

TEST(BotControl, DuelTrailShowsOnlyInACloseAttackWithSuperAbove2) {
    for (int super : {2, 3}) {
        TestWorld w;
        BotRig r(w, 12);
        auto& trail = r.end.addComponent<engine::TrailRenderer>();
        // Starts switched off, so finding it on can only be the work of the attack step.
        trail.setEnabled(false);
        r.ctl.trilho = &trail;
        w.awake();
        r.board().ativo = 1;
        r.board().super = super;
        r.readyToAttack(10);
        w.steps(1);
        EXPECT_EQ(trail.enabled(), super >= 3);
        if (super >= 3) {
            // Out of the attack the trail fades and switches off, its time back at 4.
            r.board().decide = 0;
            // The remaining time is set low so that the fade ends within three steps. Switching
            // off also restores the time to 4, which leaves the trail at full length for the next
            // attack.
            trail.setTime(0.15f);
            w.steps(3);
            EXPECT_FALSE(trail.enabled());
            EXPECT_FLOAT_EQ(trail.time(), 4.0f);
        }
    }
}

// The aim guide reads the sector it enters by name.
TEST(BotControl, AimGuideTakesTheRollOfTheSectorItEnters) {
    TestWorld w;
    auto& guide = w.create("Guide");
    guide.addComponent<engine::SphereCollider>().setIsTrigger(true);
    guide.addComponent<engine::Rigidbody>().setIsKinematic(true);
    guide.addComponent<BotGuia>(4);
    auto sector = [&](const char* name, Vector3 at) {
        auto& s = w.create(name);
        s.transform().setPosition(at);
        s.addComponent<engine::BoxCollider>().setIsTrigger(true);
    };
    sector("135_G", {10, 0, 0});
    sector("Other", {20, 0, 0});
    sector("315_G", {30, 0, 0});
    w.awake();
    // 7 matches no sector. The guide starts at the origin, clear of the sectors, so the first step
    // must leave the value alone.
    bb(4).tgtDir = 7;
    w.steps(1);
    EXPECT_FLOAT_EQ(bb(4).tgtDir, 7.0f);
    // The guide visits the sectors in turn. \"135_G\" gives 135, \"Other\" holds no roll and
    // leaves 135 in place, and \"315_G\" replaces it with 315.
    for (auto [x, roll] : {std::pair{10.0f, 135.0f}, {20.0f, 135.0f}, {30.0f, 315.0f}}) {
        guide.transform().setPosition({x, 0, 0});
        w.steps(2);
        EXPECT_FLOAT_EQ(bb(4).tgtDir, roll) << x;
    }
    EXPECT_FLOAT_EQ(bb(5).tgtDir, 0.0f);  // only its own bot's record
}

}  // namespace
