// The player's line against bot lines and scenery: the contest table, winner wear, the loss reset,
// the cut animation and the line's restore, all through real trigger contacts of the segments.
#include <gtest/gtest.h>

#include "LineTestRig.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/X1arena.h"

namespace {

// A flying kite on a straight 24-unit line (segment k covers z in [k - 0.5, k + 0.5]).
struct Flying {
    TestWorld w;
    // The rig is built from w, so w has to stay declared above it: members are constructed in
    // declaration order and destroyed in reverse.
    LineTestRig rig{w, 24};

    Flying() {
        Eixo::ativo = 1;
        Eixo::dist = 1;  // the zero sag row: the line stays straight, contacts are where we put them
        Eixo::distInt = 1;
        Pipa::deda = 1;
        // The saved strength differs from the current one, so a test can tell a reset to hpSave
        // from a strength left alone. The contest rows also depend on the 57: a bot at 56 is
        // weaker, one at 57 ties.
        Invent::hpSave = 100;
        Invent::hp = 57;
        // The kite state above is set before this first step, so the line is already shown at full
        // length, with its strength text written, when a test body starts.
        w.awake();
        w.steps(1);
    }

    // A solid box tagged `tag` appearing across the line at distance z, `length` long along the line;
    // it touches every segment it overlaps in the next physics step.
    engine::GameObject& touch(const char* tag, float z = 12, float length = 0.4f) {
        auto& o = w.create(std::string("Touch_") + tag);
        o.setTag(tag);
        o.transform().setPosition(LineTestRig::along(z));
        // The default length of 0.4 at z = 12 spans 11.8 to 12.2, inside segment 12, so it gives a
        // single contact. A length of 2.4 spans 10.8 to 13.2 and reaches segments 11, 12 and 13.
        o.addComponent<engine::BoxCollider>().setSize({2, 2, length});
        w.awake();
        w.steps(1);
        return o;
    }
    // The same object touching again: away and back.
    void retouch(engine::GameObject& o) {
        o.setActive(false);
        // This step, run while the object is away, lets the old contact end, so its return counts
        // as a new touch. A retouch therefore takes two steps, 0.04 s at 0.02 s a step.
        w.steps(1);
        o.setActive(true);
        w.steps(1);
    }
};

}  // namespace

TEST(LineContest, OutcomeTable) {
    struct Case {
        const char* name;
        const char* tag;
        int botHp;
        bool inventoryOpen;
        int embol;
        int wins, losses;
    };
    // The player's strength is 57 in all rows. An open inventory holds off losses but not wins.
    // embol holds the id of the tangled bot, whose line is then ignored: with 5, tag B05 gives
    // nothing while B04 is still cut; 12 is the id behind the tag Pro.
    const Case cases[] = {
        {"weaker bot", "B03", 56, false, 0, 1, 0},
        {"tie cuts the player", "B03", 57, false, 0, 0, 1},
        {"stronger bot", "B03", 80, false, 0, 0, 1},
        {"stronger bot, inventory open", "B03", 80, true, 0, 0, 0},
        {"weaker bot, inventory open", "B03", 10, true, 0, 1, 0},
        {"paved ground", "Concreto", 0, false, 0, 0, 1},
        {"scenery", "Cenario", 0, false, 0, 0, 1},
        {"scenery, inventory open", "Cenario", 0, true, 0, 0, 0},
        {"wood only places cut points", "Madeira", 0, false, 0, 0, 0},
        {"finish only places cut points", "Finish", 0, false, 0, 0, 0},
        {"the tangled bot's line is ignored", "B05", 10, false, 5, 0, 0},
        {"another bot than the tangled one", "B04", 10, false, 5, 1, 0},
        {"duel opponent weaker", "Pro", 10, false, 0, 1, 0},
        {"duel opponent tangled", "Pro", 10, false, 12, 0, 0},
        {"an untagged object", "Untagged", 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps wins, losses and experience from carrying over; the
        // checks below count from zero.
        Flying f;
        const int id = bots::idFromTag(std::string_view(c.tag));
        // Tags that belong to no bot give id 0, and the blackboard is then left alone. The rows
        // that expect a win all carry a bot tag, so bb(id) below is valid for them.
        if (id) bb(id).hp = c.botHp;
        Invent::open = c.inventoryOpen;
        Eixo::embol = c.embol;
        f.touch(c.tag);
        EXPECT_EQ(f.rig.linha->wins(), c.wins);
        EXPECT_EQ(f.rig.linha->losses(), c.losses);
        EXPECT_EQ(Menu::xpShow, 10 * c.wins);
        if (c.wins) {
            EXPECT_EQ(bb(id).deda, -1);
            EXPECT_EQ(bb(id).cutLin, 1);
            EXPECT_EQ(Pipa::deda, 1);
        } else if (id) {
            EXPECT_EQ(bb(id).deda, 0);
            EXPECT_EQ(bb(id).cutLin, 0);
        }
        // The kite state and the cut animation follow the player's losses alone: a win or an
        // ignored contact leaves the kite flying and starts no animation.
        EXPECT_EQ(Pipa::deda, c.losses ? -1 : 1);
        EXPECT_EQ(f.rig.linha->cutRunning(), c.losses > 0);
        if (c.losses) {
            EXPECT_EQ(Eixo::embol, 0);
        }
        EXPECT_EQ(f.rig.linha->winLos[0]->text(), c.wins ? "1" : "") << "written only when it counts";
        if (c.losses) {
            EXPECT_EQ(f.rig.linha->winLos[1]->text(), "1");
        }
    }
}

// At 0.02 s a step, the first win comes at step 0, the second at step 25 (0.5 s) and the third at
// step 50 (1 s). Each is followed by 23 steps (0.46 s), longer than the 0.4 s wait, so a wear that
// is due has landed before the strength is read.
TEST(LineContest, WearIsTakenAtMostOncePer0_8Seconds) {
    Flying f;
    B02lin::hp = 10;
    Invent::hp = 100;
    auto& bot = f.touch("B02");
    ASSERT_EQ(f.rig.linha->wins(), 1);
    EXPECT_EQ(Invent::hp, 100) << "the wear comes 0.4 s later";
    f.w.steps(23);  // 0.5 s after the first win
    const int afterFirst = Invent::hp;
    // One wear takes 1 to 8 points, so a strength of 100 ends between 92 and 99.
    EXPECT_GE(afterFirst, 92);
    EXPECT_LE(afterFirst, 99);
    f.retouch(bot);  // second win, inside the wear window
    f.w.steps(23);
    EXPECT_EQ(f.rig.linha->wins(), 2);
    EXPECT_EQ(Menu::xpShow, 20);
    EXPECT_EQ(Invent::hp, afterFirst) << "no second wear within 0.8 s";
    EXPECT_FALSE(f.rig.linha->wearWindowOpen());
    f.retouch(bot);  // third win, about 1 s after the first: the window has closed
    f.w.steps(23);
    EXPECT_EQ(f.rig.linha->wins(), 3);
    EXPECT_LT(Invent::hp, afterFirst);
    EXPECT_GE(Invent::hp, afterFirst - 8);
}

TEST(LineContest, WearReadsTheStrengthAfterItsWait) {
    Flying f;
    B02lin::hp = 10;
    Invent::hp = 100;
    f.touch("B02");
    f.w.steps(5);
    Invent::hp = 50;  // e.g. a relaunch meanwhile
    f.w.steps(20);
    // The 1 to 8 points come off the 50 found when the wait ends. A strength remembered at the win
    // would have left 92 to 99 instead.
    EXPECT_GE(Invent::hp, 42);
    EXPECT_LE(Invent::hp, 49);
}

TEST(LineContest, LossResetsStrengthAndWeakensEveryBotLine0_4SecondsLater) {
    for (bool duelEndsMeanwhile : {false, true}) {
        SCOPED_TRACE(duelEndsMeanwhile ? "duel ends within the wait" : "duel runs");
        Flying f;
        // The saved strength of 120 matches neither the fixture's 100 nor the current 57, so the
        // value checked after the reset can come from nowhere else.
        Invent::hpSave = 120;
        for (int id = 1; id <= 10; ++id) bb(id).hp = 50 + id;
        Prolin::hp = 30;
        Pipa::x1 = 1;
        f.touch("Concreto");
        EXPECT_EQ(X1arena::x1win, -1) << "the round is lost at once";
        // 17 steps are 0.34 s, still inside the wait, so the strengths must be untouched. The 5
        // steps further down bring it to 0.44 s, past the 0.4 s mark.
        f.w.steps(17);
        EXPECT_EQ(Invent::hp, 57);
        EXPECT_EQ(B01lin::hp, 51);
        if (duelEndsMeanwhile) Pipa::x1 = 0;
        f.w.steps(5);
        EXPECT_EQ(Invent::hp, 120);
        for (int id = 1; id <= 10; ++id) EXPECT_EQ(bb(id).hp, 46 + id) << "bot " << id;
        // The duel flag is read when the wait ends, not at the loss: the opponent drops from 30 to
        // 29 if the duel still runs and keeps 30 if it has ended.
        EXPECT_EQ(Prolin::hp, duelEndsMeanwhile ? 30 : 29);
    }
}

TEST(LineContest, SeveralSegmentsInOneStepGiveSeveralResults) {
    {
        Flying f;
        B06lin::hp = 10;
        f.touch("B06", 12, 2.4f);  // across segments 11, 12 and 13
        EXPECT_EQ(f.rig.linha->wins(), 3);
        EXPECT_EQ(Menu::xpShow, 30);
    }
    {
        Flying f;
        B06lin::hp = 57;
        // With the bots at 100, bot 6 beats the player's 57 on three segments. The three delayed
        // costs of 4 add up to 12, which takes bot 1 from 100 to 88.
        for (int id = 1; id <= 10; ++id) bb(id).hp = 100;
        f.touch("B06", 12, 2.4f);
        EXPECT_EQ(f.rig.linha->losses(), 3);
        f.w.steps(25);
        EXPECT_EQ(B01lin::hp, 88) << "each loss weakens every bot line by 4";
    }
}

TEST(LineContest, AWinInTheStepOfALossDoesNotReviveTheKite) {
    // Scenery and a weaker bot line touching in the same step: whichever the engine reports first,
    // the kite stays lost.
    for (float sceneryAt : {6.0f, 18.0f}) {
        Flying f;
        B02lin::hp = 10;
        // The two boxes swap places between the runs: scenery at 6 and the bot line at 18, then
        // the reverse. They are created by hand because touch() runs a step of its own, which
        // would put the contacts in different steps.
        for (auto [tag, z] : {std::pair{"Concreto", sceneryAt}, std::pair{"B02", 24 - sceneryAt}}) {
            auto& o = f.w.create(tag);
            o.setTag(tag);
            o.transform().setPosition(LineTestRig::along(z));
            o.addComponent<engine::BoxCollider>().setSize({2, 2, 0.4f});
        }
        f.w.awake();
        f.w.steps(1);
        // Both contacts are still counted; it is the kite's state that the win must not set back
        // to 1.
        EXPECT_EQ(f.rig.linha->wins(), 1);
        EXPECT_EQ(f.rig.linha->losses(), 1);
        EXPECT_EQ(Pipa::deda, -1);
    }
}

TEST(LineCut, AnimationRunsFiveSecondsFromTheFirstLossAndLeavesTheLineClear) {
    Flying f;
    f.touch("Concreto");
    ASSERT_TRUE(f.rig.linha->cutRunning());
    f.w.steps(1);
    EXPECT_TRUE(f.rig.linha->linCutA->enabled());
    EXPECT_TRUE(f.rig.linha->linCutB->enabled());
    const engine::Vector3 hand0 = f.rig.linha->cutP[0]->position();
    f.w.steps(99);  // 2 s in, a second loss
    EXPECT_LT(f.rig.linha->cutP[0]->position().y, hand0.y) << "the hand-side piece falls";
    EXPECT_LT(f.rig.mat->color().a, 1.0f);
    // This second loss comes 101 steps (2.02 s) after the first. The 148 steps below reach 4.98 s
    // and the last 4 reach 5.06 s, so the end is timed from the first loss; a restarted clock
    // would run on to about 7 s.
    auto& rock = f.touch("Cenario", 6);
    (void)rock;
    EXPECT_EQ(f.rig.linha->losses(), 2);
    f.w.steps(148);  // just short of 5 s after the first loss
    EXPECT_TRUE(f.rig.linha->cutRunning());
    f.w.steps(4);
    EXPECT_FALSE(f.rig.linha->cutRunning());
    EXPECT_FALSE(f.rig.linha->linCutA->enabled());
    EXPECT_FALSE(f.rig.linha->linCutB->enabled());
    EXPECT_EQ(f.rig.mat->color(), (engine::Color{0, 0, 0, 0}));
}

TEST(LineCut, LinPowerStopsTheAnimationAndRestoresColourAndStrength) {
    // The two values lie on either side of 100, the least strength linPower leaves: 90 is raised
    // to 100, while 130 is kept.
    for (int hpSave : {90, 130}) {
        Flying f;
        Invent::hpSave = hpSave;
        f.touch("Concreto");
        // One second is past the 0.4 s loss reset, so the strength already equals hpSave here and
        // a rise from 90 to 100 is linPower's own work.
        f.w.steps(50);
        f.rig.linha->linPower();
        EXPECT_FALSE(f.rig.linha->cutRunning());
        EXPECT_EQ(f.rig.linha->cutTime(), 0);
        EXPECT_FALSE(f.rig.linha->linCutA->enabled());
        EXPECT_EQ(f.rig.mat->color(), f.rig.corOri->color());
        EXPECT_EQ(f.rig.carr->color(), f.rig.corOri->color());
        EXPECT_EQ(Invent::hp, hpSave > 100 ? hpSave : 100);
    }
}

TEST(LineCut, EveryLaunchFliesALineInItsOwnColour) {
    Flying f;
    f.touch("Concreto");
    Eixo::ativo = 0;  // the lost kite leaves the rod
    // 260 steps are 5.2 s, enough for the cut animation to end and leave the colour at zero.
    f.w.steps(260);
    ASSERT_EQ(f.rig.mat->color(), (engine::Color{0, 0, 0, 0}));
    Pipa::deda = 0;  // landed, docked again
    f.w.steps(5);
    EXPECT_EQ(f.rig.mat->color(), (engine::Color{0, 0, 0, 0}));
    Pipa::deda = 1;  // the next launch
    // Docking alone leaves the line clear. The colour returns in the first step with the kite
    // flying again, without a call to linPower from the test.
    Eixo::ativo = 1;
    f.w.steps(1);
    EXPECT_EQ(f.rig.mat->color(), f.rig.corOri->color());
    EXPECT_TRUE(f.rig.linha->linR->enabled());
}

TEST(LineStep, FollowsTheRodWhileFlyingAndRestsOtherwise) {
    Flying f;
    Linha& l = *f.rig.linha;
    EXPECT_TRUE(l.cols->activeSelf());
    EXPECT_TRUE(l.linR->enabled());
    // The z scale is the rig's real length of 24, although Eixo::dist is 1 here; that value picks
    // the sag and does not stretch the line.
    EXPECT_EQ(l.linT->localScale(), (engine::Vector3{1, 1, 24}));
    EXPECT_EQ(f.rig.hpText->text(), "57%");
    EXPECT_EQ(l.barHp->transform().localScale(), (engine::Vector3{57, 0.6f, 1}));
    f.w.steps(1);
    for (int k = 0; k < 25; ++k) EXPECT_EQ(l.linR->getPosition(k), l.col[k]->position()) << k;
    EXPECT_EQ(l.col[24]->position(), f.rig.eixoFim->position()) << "the chain reaches the kite";

    // Sagging: the deepest point is 10, 1 mirrors 19, the ends stay on the axis.
    Eixo::dist = 20;
    // 12 s of steps give the sag time to settle before its depth is compared.
    f.w.steps(600);
    EXPECT_NEAR(l.col[10]->localPosition().y, -0.61f, 1e-3f);
    EXPECT_FLOAT_EQ(l.col[1]->localPosition().y, l.col[19]->localPosition().y);
    EXPECT_FLOAT_EQ(l.col[0]->localPosition().y, 0);
    EXPECT_FLOAT_EQ(l.col[22]->localPosition().y, 0);

    Invent::hp = -12;  // nothing clamps the strength
    Eixo::ativo = 0;
    f.w.steps(1);
    EXPECT_FALSE(l.cols->activeSelf());
    EXPECT_FALSE(l.linR->enabled());
    EXPECT_EQ(l.linT->localScale(), (engine::Vector3{1, 1, 1}));
    // Once the kite is no longer active the sag is gone within a single step, while the strength
    // text is still updated.
    EXPECT_EQ(l.col[10]->localPosition().y, 0);
    EXPECT_EQ(f.rig.hpText->text(), "-12%");
}

TEST(LineStep, PauseFreezesEverythingEvenTheCutAnimation) {
    Flying f;
    f.touch("Concreto");
    // 0.2 s is before the loss reset at 0.4 s, so the text still reads 57% when the pause starts.
    // The 33 written during the pause must not show up in it.
    f.w.steps(10);
    const float t = f.rig.linha->cutTime();
    Menu::pause = true;
    Invent::hp = 33;
    f.w.steps(50);
    EXPECT_EQ(f.rig.linha->cutTime(), t);
    EXPECT_EQ(f.rig.hpText->text(), "57%");
    Menu::pause = false;
    f.w.steps(1);
    EXPECT_GT(f.rig.linha->cutTime(), t);
}

TEST(LineContest, DuelRoundResultAndSoundsFollowTheContest) {
    Flying f;
    Pipa::x1 = 1;
    Prolin::hp = 10;
    auto& pro = f.touch("Pro");
    EXPECT_EQ(X1arena::x1win, 1);
    EXPECT_EQ(Propip::deda, -1);
    EXPECT_EQ(Prolin::cutLin, 1);
    ASSERT_TRUE(f.rig.linha->aud->isPlaying());
    EXPECT_EQ(f.rig.linha->aud->clip(), f.rig.linha->som[1]);
    // A loss while the win sound still plays leaves it alone; the round result is still written.
    pro.setActive(false);
    f.touch("Concreto");
    EXPECT_EQ(X1arena::x1win, -1);
    EXPECT_EQ(f.rig.linha->aud->clip(), f.rig.linha->som[1]);
    f.w.seconds(1);
    EXPECT_FALSE(f.rig.linha->aud->isPlaying());
}
