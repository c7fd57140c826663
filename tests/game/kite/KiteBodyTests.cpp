/*
 * Drives a player's kite through launch, scenery hits, loss, fall, landing and relaunch in a small
 * hand-built world. Tests put the shared static state of the game classes where they need it, let
 * the world step, and read the same statics and the scene objects back. A step is 0.02 s, so step
 * counts are chosen to fall just before and just after a wait of 0.3, 0.4, 2 or 4 s ends. The
 * bridle, the flex of the models and the duel strength are checked on the same rig, and the last
 * test covers the extra object that follows the player.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/PipExtra.h"
#include "game/kite/Pipa.h"
#include "game/kite/Rabi.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/shared/Names.h"

using namespace engine;

namespace {

// A player's kite as the city builds it: the assembly "MyFullDock" docked on a rod end at height 60,
// carrying the kite body, its trigger collider and a kinematic body; a fall target far below; the
// landed clone "MeuClone"; ground whose surface lies at 21; a walking input record.
struct KiteRig {
    TestWorld w;
    GameObject* rodEnd;
    GameObject* dock;
    GameObject* visual;
    GameObject* cloneGo;
    Pipa* pipa;
    ThirdPersonInput* input;
    BoxCollider* cloneCol;
    Rigidbody* cloneBody;
    Component* duel;
    int hitEffects = 0;

    KiteRig() {
        auto& ground = w.create("Ground");
        ground.setTag(Tags::Chao);
        // The box is 2 high and centred at 20, so its top is at 20 + 1 = 21, the height at which a
        // lost kite lands.
        ground.transform().setPosition({0, 20, 0});
        ground.addComponent<BoxCollider>().setSize({400, 2, 400});

        auto& rod = w.create("RodEnd");
        rod.transform().setPosition({0, 60, 0});
        rodEnd = &rod;
        auto& d = w.create("MyFullDock", &rod);
        dock = &d;
        d.addComponent<Rigidbody>().setIsKinematic(true);
        auto& col = d.addComponent<BoxCollider>();
        col.setSize({1, 1, 0.2f});
        col.setIsTrigger(true);
        d.addComponent<MeshRenderer>(PrimitiveMesh::Sphere);
        auto& anim = d.addComponent<Animator>();
        pipa = &d.addComponent<Pipa>();
        auto& body = w.create("KiteBody", &d);
        auto& vis = w.create("KiteVisual", &d);
        visual = &vis;

        auto& fall = w.create("FallTarget");
        fall.transform().setPosition({0, -2000, 0});

        auto& cl = w.create("MeuClone");
        cloneGo = &cl;
        // Also the place where a clone that sinks under the ground is parked; its height of 34
        // keeps it clear of the landing checks near 21.
        cl.transform().setPosition({560, 34, 106.2f});
        cloneCol = &cl.addComponent<BoxCollider>();
        cloneCol->setSize({1, 0.2f, 1});
        cloneCol->setIsTrigger(true);
        cloneBody = &cl.addComponent<Rigidbody>();
        cloneBody->setIsKinematic(true);
        cloneBody->setUseGravity(false);

        auto& player = w.create("Player");
        player.setTag(Tags::Player);
        input = &player.addComponent<ThirdPersonInput>();

        auto& duelGo = w.create("Duel");
        duel = &duelGo.addComponent<Animator>();

        pipa->fullDock = &d;
        pipa->eixoDock = &rod.transform();
        pipa->pipVoad = &d.transform();
        pipa->orig = &body.transform();
        pipa->cai = &fall.transform();
        pipa->clone = &cl.transform();
        pipa->part = {&vis, &cl};
        pipa->mat = {Material::create("Kite"), Material::create("Clone")};
        // A recognisable name, so that the landing test can see the flying kite's picture taken
        // over by the clone's material.
        pipa->mat[0]->setMainTexture("Print07");
        // The template captures this rig, so the rig must stay at its address as long as the kite
        // can spawn effects.
        pipa->fx[0] = Template("HitFx", [this](Scene& s) -> GameObject& {
            ++hitEffects;
            return s.create("HitFx");
        });
        pipa->bcol = cloneCol;
        pipa->rbody = cloneBody;
        pipa->pipCol = &col;
        pipa->inp = input;
        pipa->anim = &anim;
        pipa->mono = duel;
        // Waking comes last, when the kite's references are filled in: this call already hides the
        // visual and the clone, before any step has run.
        w.awake();
    }

    bool docked() const { return dock->transform().parent() == &rodEnd->transform(); }
    // Not the plain opposite of fallingBody(): a half-switched clone fails both, so a forgotten
    // collider, gravity or constraint setting is caught.
    bool frozenPickUp() const {
        return cloneCol->isTrigger() && cloneBody->isKinematic() && !cloneBody->useGravity() &&
               cloneBody->constraints() == RigidbodyConstraints::FreezeAll;
    }
    bool fallingBody() const {
        return !cloneCol->isTrigger() && !cloneBody->isKinematic() && cloneBody->useGravity() &&
               cloneBody->constraints() == RigidbodyConstraints::None;
    }
    // A scenery block touching the rod end, tagged as given.
    GameObject& scenery(const char* tag) {
        // Centred at x = 30 and 4 wide, the block covers 28 to 32 and stays clear of a kite at x =
        // 0 until moveRod(30) carries it in.
        auto& s = w.create("Block");
        s.setTag(Tag(tag));
        s.transform().setPosition({30, 60, 0});
        s.addComponent<BoxCollider>().setSize({4, 4, 4});
        return s;
    }
    void moveRod(float x) { rodEnd->transform().setPosition({x, 60, 0}); }
};

}  // namespace

TEST(KiteBody, NoKiteShownBeforeTheFirstLaunch) {
    KiteRig k;
    EXPECT_FALSE(k.visual->activeSelf());
    EXPECT_FALSE(k.cloneGo->activeSelf());
}

// The whole road of a lost kite: off the rod, drifting and tumbling, landing at height 21 as a solid
// falling copy, the assembly back on the rod 0.4 s later and the copy frozen 2 s after that.
TEST(KiteBody, LostKiteLandsAtHeight21AndItsCloneFreezes2_4sLater) {
    KiteRig k;
    MovPlayer::movAct = 1;
    Pipa::deda = -1;
    Eixo::lastAct = 0;
    k.w.steps(1);
    EXPECT_EQ(k.dock->transform().parent(), nullptr) << "a lost kite leaves the rod";
    EXPECT_EQ(Eixo::ativo, 0);
    // The player walks off at once; the kite falls on by itself.
    k.input->move = {1, 0};
    k.w.steps(1);
    k.input->move = {0, 0};
    EXPECT_EQ(MovPlayer::movAct, 0);

    float lastY = k.dock->transform().position().y;
    int guard = 0;
    // lastY keeps the height before the step that lands, so the checks below pin the landing to
    // the step in which the kite crosses 21. The guard ends the loop after about 1000 steps, or 20
    // s, if it never lands.
    while (k.pipa->solo == 0 && guard++ < 1000) {
        lastY = k.dock->transform().position().y;
        k.w.steps(1);
    }
    ASSERT_EQ(k.pipa->solo, 1) << "the drift never reached the ground";
    EXPECT_GT(lastY, 21.0f);
    EXPECT_LE(k.dock->transform().position().y, 21.0f);
    EXPECT_TRUE(k.cloneGo->activeSelf());
    EXPECT_FALSE(k.visual->activeSelf());
    EXPECT_EQ(k.pipa->mat[1]->mainTexture(), "Print07");
    EXPECT_FALSE(k.pipa->pipCol->enabled());
    EXPECT_EQ(Rabi::onOff, 0);
    EXPECT_TRUE(k.fallingBody());

    // Waits are frame-quantised: allow a frame either side.
    k.w.steps(18);
    EXPECT_FALSE(k.docked());
    // 18 steps are 0.36 s and these 3 make 0.42 s, so the 0.4 s wait ends in between.
    k.w.steps(3);
    EXPECT_TRUE(k.docked()) << "0.4 s after landing the assembly is back on the rod end";
    EXPECT_EQ(k.dock->transform().localPosition(), Vector3::zero());

    // 18 + 3 + 94 = 115 steps, or 2.30 s; the 8 below make 123, or 2.46 s, with the freeze due at
    // 0.4 + 2 = 2.4 s.
    k.w.steps(94);  // 2.3 s after the landing
    EXPECT_TRUE(k.fallingBody()) << "the copy still falls freely";
    k.w.steps(8);  // 2.46 s
    EXPECT_TRUE(k.frozenPickUp());
    const float y = k.cloneGo->transform().position().y;
    // The clone's box is 0.2 high, so resting on the ground puts its centre near 21.1; the parking
    // place would read 34.
    EXPECT_GT(y, 21.0f) << "it came to rest on the ground, not parked";
    EXPECT_LT(y, 21.5f);
    EXPECT_TRUE(k.cloneGo->activeSelf());
    // Still frozen in place a while later.
    k.w.steps(50);
    EXPECT_FLOAT_EQ(k.cloneGo->transform().position().y, y);
}

// Two ways back to mode 0: 4 s in the lost state, or walking input before that. Both also clear
// the kite state, and the second case shows that the fall goes on without it.
TEST(KiteBody, LostKiteReturnsThePlayerToFootAfter4sOrAtTheFirstMove) {
    {
        KiteRig k;
        MovPlayer::movAct = 1;
        Pipa::deda = -1;
        k.w.steps(199);  // 3.98 s
        EXPECT_EQ(MovPlayer::movAct, 1);
        EXPECT_EQ(Pipa::deda, -1);
        EXPECT_EQ(Eixo::lastAct, 2) << "loose for more than a second: random tumble";
        k.w.steps(2);
        EXPECT_EQ(MovPlayer::movAct, 0);
        EXPECT_EQ(Pipa::deda, 0);
        EXPECT_EQ(k.pipa->dedaTime, 0);
    }
    {
        KiteRig k;
        MovPlayer::movAct = 1;
        Pipa::deda = -1;
        // Ten steps are only 0.2 s, short of the second after which the tumble becomes random, so
        // the 1 set here must survive.
        Eixo::lastAct = 1;
        k.w.steps(10);
        k.input->move = {0, 0.5f};
        k.w.steps(1);
        EXPECT_EQ(MovPlayer::movAct, 0);
        EXPECT_EQ(Pipa::deda, 0);
        EXPECT_EQ(Eixo::lastAct, 1) << "the tumble keeps what the flight left";
        // The kite keeps falling after the state went back to 0, and still lands.
        k.input->move = {0, 0};
        k.w.steps(400);
        EXPECT_EQ(k.pipa->solo, 1);
    }
}

// Mode 0 clears the kite state whatever it was; in modes 1, 2, 3 and 11 it survives the step, a
// lost state in mode 3 included.
TEST(KiteBody, OnFootTheStateIsForcedTo0OtherModesLeaveIt) {
    KiteRig k;
    const struct {
        int mode, before, after;
    } rows[] = {{0, 1, 0}, {0, -1, 0}, {1, 1, 1}, {2, 1, 1}, {3, -1, -1}, {11, 1, 1}};
    for (const auto& r : rows) {
        MovPlayer::movAct = r.mode;
        Pipa::deda = r.before;
        k.w.steps(1);
        EXPECT_EQ(Pipa::deda, r.after) << "mode " << r.mode << " state " << r.before;
        // Returns to a neutral state between rows, so no mode or lost time carries over into the
        // next one.
        MovPlayer::movAct = 1;
        Pipa::deda = 0;
        k.pipa->dedaTime = 0;
        k.w.steps(1);
    }
}

TEST(KiteBody, SceneryHitCosts20AndHoldsTheHitFlagFor0_4sFromTheFirstContact) {
    KiteRig k;
    k.scenery("Concreto");
    MovPlayer::movAct = 1;
    // The launch docks the kite and sets its state to 1; the rod is then made active by hand, as a
    // hit costs strength only while it is.
    k.pipa->Retoma();
    Eixo::ativo = 1;
    Invent::hp = 100;
    k.w.steps(1);
    k.moveRod(30);
    k.w.steps(1);
    EXPECT_TRUE(Pipa::hit);
    EXPECT_EQ(Invent::hp, 80);
    EXPECT_EQ(k.hitEffects, 1);
    k.moveRod(0);
    k.w.steps(6);
    k.moveRod(30);  // a second contact 0.3 s after the first
    // At the end of these steps 0.30 s have passed since the first contact: each contact has cost
    // 20 (100, 80, 60), and the flag is still up.
    k.w.steps(9);
    EXPECT_EQ(Invent::hp, 60);
    EXPECT_TRUE(Pipa::hit);
    // A wait restarted by the second contact would still hold the flag at this point.
    k.w.steps(6);  // 0.42 s after the first contact
    EXPECT_FALSE(Pipa::hit) << "the first contact's end clears the flag";
    EXPECT_EQ(k.pipa->solo, 0) << "a flying kite does not land on scenery";
}

TEST(KiteBody, DetachedKiteLandsAtOnceOnSceneryOrTheReachCollider) {
    for (const char* what : {"Cenario", "Madeira", "AuxInv", "Chao"}) {
        SCOPED_TRACE(what);
        KiteRig k;
        // The reach collider is recognised by its object name, so it gets a neutral tag; the other
        // three are told apart by tag.
        auto& thing = k.scenery(std::string(what) == "AuxInv" ? "Untagged" : what);
        if (std::string(what) == "AuxInv") thing.setName("AuxInv");
        thing.transform().setPosition({0, 50, 0});
        MovPlayer::movAct = 1;
        Pipa::deda = -1;
        // This step takes the kite off the rod, so that setting its position afterwards moves a
        // loose kite and not a docked one.
        k.w.steps(1);
        k.dock->transform().setPosition({0, 50, 0});  // the lost kite meets it high above the ground
        k.w.steps(2);
        if (std::string(what) == "Chao") {
            EXPECT_EQ(k.pipa->solo, 0) << "roads do not stop a falling kite";
        } else {
            EXPECT_EQ(k.pipa->solo, 1);
            EXPECT_TRUE(k.cloneGo->activeSelf());
            EXPECT_EQ(Invent::hp, 0) << "no hit cost while the rod is off";
        }
    }
}

TEST(KiteBody, LandingDuringTheHitSequenceKeepsTheCloneAsItWas) {
    KiteRig k;
    MovPlayer::hitTip = 2;
    MovPlayer::movAct = 10;
    Pipa::deda = -1;
    k.dock->transform().setParent(nullptr);
    k.dock->transform().setPosition({0, 21.01f, 0});
    k.w.steps(3);
    EXPECT_EQ(k.pipa->solo, 1);
    EXPECT_FALSE(k.cloneGo->activeSelf()) << "no clone shown while the hit sequence runs";
}

TEST(KiteBody, LandingDuringTheHitSequenceMovesAShownCloneAndKeepsItShown) {
    KiteRig k2;
    // Shown beforehand at x = 560, so finding it near x = 5 proves that the landing moved it.
    k2.cloneGo->setActive(true);
    MovPlayer::hitTip = 2;
    MovPlayer::movAct = 10;
    Pipa::deda = -1;
    k2.w.steps(1);
    k2.dock->transform().setPosition({5, 21.01f, 5});
    k2.w.steps(3);
    EXPECT_TRUE(k2.cloneGo->activeSelf());
    EXPECT_NEAR(k2.cloneGo->transform().position().x, 5, 0.01f);
}

TEST(KiteBody, CloneBelowTheGroundIsParkedAndHidden) {
    KiteRig k;
    k.cloneGo->setActive(true);
    k.cloneGo->transform().setPosition({3, 20.9f, 3});
    k.w.steps(1);
    EXPECT_EQ(k.cloneGo->transform().position(), (Vector3{560, 34, 106.2f}));
    EXPECT_FALSE(k.cloneGo->activeSelf());
}

TEST(KiteBody, LaunchDocksShowsAndArmsTheKiteButNotWhileTheShopIsLive) {
    KiteRig k;
    MovPlayer::movAct = 1;
    Compra::open = true;
    k.pipa->Retoma();
    EXPECT_EQ(Pipa::deda, 0);
    EXPECT_FALSE(k.visual->activeSelf());

    Compra::open = false;
    Invent::rabiOpt = true;
    k.cloneGo->setActive(true);
    // Everything a relaunch must undo is put wrong first: landed flag, disabled collider, assembly
    // off the rod and away from it. The shown clone and the lost time are set too, to prove that
    // the launch leaves them as they are.
    k.pipa->solo = 1;
    k.pipa->dedaTime = 2.5f;
    k.pipa->pipCol->setEnabled(false);
    k.dock->transform().setParent(nullptr);
    k.dock->transform().setPosition({9, 9, 9});
    // No step follows; the launch does all its work inside the call.
    k.pipa->Retoma();
    EXPECT_EQ(Pipa::deda, 1);
    EXPECT_EQ(k.pipa->solo, 0);
    EXPECT_TRUE(k.visual->activeSelf());
    EXPECT_TRUE(k.docked());
    EXPECT_EQ(k.dock->transform().position(), (Vector3{0, 60, 0}));
    EXPECT_TRUE(k.pipa->pipCol->enabled());
    EXPECT_EQ(Rabi::onOff, 1);
    EXPECT_TRUE(k.cloneGo->activeSelf()) << "a relaunch leaves the clone where it lies";
    EXPECT_EQ(k.pipa->dedaTime, 2.5f);
}

TEST(KiteBody, PauseStopsThePhysicsStepWork) {
    KiteRig k;
    MovPlayer::movAct = 1;
    Menu::pause = true;
    Pipa::deda = -1;
    // A full second lost while paused brings no detaching and adds no lost time. The state itself
    // is kept, so the first step after the pause takes the kite off.
    k.w.steps(50);
    EXPECT_TRUE(k.docked());
    EXPECT_EQ(MovPlayer::movAct, 1);
    EXPECT_EQ(k.pipa->dedaTime, 0);
    Menu::pause = false;
    k.w.steps(1);
    EXPECT_FALSE(k.docked());
}

// 1 switches the component on, 0 switches it off, and -1 leaves it as it was, hence the two -1
// rows with opposite starts.
TEST(KiteBody, DuelComponentFollowsTheDuelState) {
    KiteRig k;
    const struct {
        int x1;
        bool before, after;
    } rows[] = {{1, false, true}, {0, true, false}, {-1, true, true}, {-1, false, false}};
    for (const auto& r : rows) {
        k.duel->setEnabled(r.before);
        Pipa::x1 = r.x1;
        k.w.steps(1);
        EXPECT_EQ(k.duel->enabled(), r.after) << "x1 " << r.x1;
    }
}

TEST(KiteBody, DuelRedrawOnlyInADuelOnEvenSecondsWithinHpMinus8ToPlus3) {
    KiteRig k;
    Invent::hp = 100;
    const struct {
        int pipaX1, proX1, clockS;
        bool draws;
    } rows[] = {{1, 1, 4, true}, {1, 1, 5, false}, {0, 1, 4, false}, {1, 0, 4, false}, {-1, 1, 0, false}};
    for (const auto& r : rows) {
        Pipa::x1 = r.pipaX1;
        ProAi::x1 = r.proX1;
        Menu::clockS = r.clockS;
        // No draw can give -999, so a change of the value alone shows that one took place.
        Prolin::hp = -999;
        k.pipa->HpX1();
        // 14 steps are 0.28 s and the next 2 make 0.32 s, on either side of the 0.3 s delay.
        k.w.steps(14);
        EXPECT_EQ(Prolin::hp, -999) << "not before 0.3 s";
        k.w.steps(2);
        EXPECT_EQ(Prolin::hp != -999, r.draws) << r.pipaX1 << " " << r.proX1 << " " << r.clockS;
    }
    // The strength is read when the draw happens, and both ends come up.
    Pipa::x1 = 1;
    ProAi::x1 = 1;
    Menu::clockS = 2;
    int lo = 1000, hi = -1000;
    // The range for 70 is 62 to 73, twelve values; 300 draws make missing either end practically
    // impossible if they are spread evenly. The 50 present at the call would give 42 to 53
    // instead, so the bounds also prove when the strength is read.
    for (int i = 0; i < 300; ++i) {
        Invent::hp = 50;
        k.pipa->HpX1();
        Invent::hp = 70;
        k.w.steps(16);
        lo = std::min(lo, Prolin::hp);
        hi = std::max(hi, Prolin::hp);
    }
    EXPECT_EQ(lo, 62);
    EXPECT_EQ(hi, 73);
}

// The height changes inside a band and stays on an edge value: 5 gives 0.10, 20 keeps it, 25 gives
// 0.11. Rows on an edge therefore depend on the row before them.
TEST(KiteBody, BridlePointFollowsTheSliderBandsAndHoldsOnTheirEdges) {
    KiteRig k;
    auto& group = k.w.create("Ordinary", k.visual);
    auto& standard = k.w.create("Standard", &group);
    auto& raia = k.w.create("Raia", &group);
    raia.setActive(false);
    auto& bridle = k.w.create("Bridle", k.dock);
    auto& sliders = k.w.create("Sliders");
    auto& s0 = k.w.create("S0", &sliders).addComponent<ui::Slider>();
    auto& s1 = k.w.create("S1", &sliders).addComponent<ui::Slider>();
    s0.setMaxValue(100);
    s1.setMaxValue(100);
    k.pipa->pipRaia = {&group, &standard, &raia};
    k.pipa->cabreUp = &bridle.transform();
    k.pipa->sli = {&s0, &s1};
    k.w.awake();
    Invent::open = true;
    const struct {
        float v, y;  // y < 0: the bridle keeps its previous height
    } rows[] = {{5, 0.10f}, {20, -1}, {25, 0.11f}, {30, -1}, {35, 0.12f}, {45, 0.13f}, {55, 0.14f}, {65, 0.15f},
                {70, -1}, {75, 0.16f}, {80, -1}, {85, 0.18f}, {90, -1}, {95, 0.19f}};
    float last = 0;
    for (const auto& r : rows) {
        s0.setValue(r.v);
        k.w.steps(1);
        const float expect = r.y < 0 ? last : r.y;
        EXPECT_FLOAT_EQ(bridle.transform().localPosition().y, expect) << "slider " << r.v;
        EXPECT_FLOAT_EQ(bridle.transform().localPosition().z, 0.25f);
        last = expect;
    }
    // The raia model: a threshold at 32.
    standard.setActive(false);
    raia.setActive(true);
    s1.setValue(31.9f);
    k.w.steps(1);
    EXPECT_FLOAT_EQ(bridle.transform().localPosition().y, 0.095f);
    s1.setValue(32);
    k.w.steps(1);
    EXPECT_FLOAT_EQ(bridle.transform().localPosition().y, 0.01f);
    // Closed inventory: the bridle is left alone.
    Invent::open = false;
    // A value of 0 lies under the threshold and would bring back 0.095 if the slider were still
    // read.
    s1.setValue(0);
    k.w.steps(1);
    EXPECT_FLOAT_EQ(bridle.transform().localPosition().y, 0.01f);
}

TEST(KiteBody, FlexWeightEasesWithThePullOnEveryShownModel) {
    KiteRig k;
    auto& group = k.w.create("Ordinary", k.visual);
    auto& standard = k.w.create("Standard", &group);
    auto& raia = k.w.create("Raia", &group);
    auto& titan = k.w.create("Titan", k.visual);
    auto& a = standard.addComponent<SkinnedMeshRenderer>();
    auto& b = standard.addComponent<SkinnedMeshRenderer>();
    auto& c = raia.addComponent<SkinnedMeshRenderer>();
    auto& t = titan.addComponent<SkinnedMeshRenderer>();
    k.pipa->pipRaia = {&group, &standard, &raia};
    k.pipa->pipaSkin = &a;
    k.pipa->vPipaSkin = &b;
    k.pipa->raiaSkin = &c;
    k.pipa->titanGo = &titan;
    k.pipa->skinTitan = &t;
    k.w.awake();
    raia.setActive(false);
    Eixo::puxa = true;
    k.w.steps(1);
    // Ease at rate 4 over one 0.02 s step, from 0 toward 80: 80 * 0.08 = 6.4. Both skins of the
    // standard model get the same weight.
    const float w1 = 0 + (80 - 0) * 4 * 0.02f;
    EXPECT_FLOAT_EQ(a.getBlendShapeWeight(0), w1);
    EXPECT_FLOAT_EQ(b.getBlendShapeWeight(0), w1);
    // Both ordinary models shown: one weight, the raia's update applied after the standard's.
    raia.setActive(true);
    k.w.steps(1);
    // 6.4 becomes 12.288 toward 80, then 18.345 toward 88, within the same step. The standard's
    // skin keeps the first value, since it is written before the raia's update.
    const float afterStd = w1 + (80 - w1) * 0.08f;
    const float both = afterStd + (88 - afterStd) * 0.08f;
    EXPECT_FLOAT_EQ(c.getBlendShapeWeight(0), both);
    EXPECT_FLOAT_EQ(a.getBlendShapeWeight(0), afterStd);

    // The titan model (ordinary group hidden, titan chosen, inventory open): idle weight by clock parity.
    group.setActive(false);
    Pipa::titan = 1;
    Invent::open = true;
    Eixo::puxa = false;
    Menu::clockS = 3;
    // prSpeed holds the weight between steps; setting it to 50 gives a known start: 48.8 toward 20
    // on the odd second, 48.16 toward 4 on the even one.
    k.pipa->prSpeed = 50;
    k.w.steps(1);
    EXPECT_TRUE(titan.activeSelf());
    EXPECT_FLOAT_EQ(t.getBlendShapeWeight(0), 50 + (20 - 50) * 0.04f);
    Menu::clockS = 4;
    k.pipa->prSpeed = 50;
    k.w.steps(1);
    EXPECT_FLOAT_EQ(t.getBlendShapeWeight(0), 50 + (4 - 50) * 0.04f);
    Pipa::titan = 0;
    k.w.steps(1);
    EXPECT_FALSE(titan.activeSelf());
}

TEST(KiteBody, LostKiteStopsTheRodTheKiteViewAndTheZoom) {
    KiteRig k;
    MovPlayer::movAct = 1;
    Eixo::ativo = 1;
    CamPipa::ang = 2;
    MovPlayer::zoomX = 1;
    Pipa::deda = -1;
    k.w.steps(1);
    EXPECT_EQ(Eixo::ativo, 0);
    EXPECT_EQ(CamPipa::ang, 0);
    EXPECT_EQ(MovPlayer::zoomX, 0);
}

TEST(KiteBody, TheKiteAnimatorRunsOnlyWhileTheKiteIsSeen) {
    KiteRig k;
    auto* anim = k.pipa->anim;
    k.pipa->onBecameInvisible();
    EXPECT_FALSE(anim->enabled());
    k.pipa->onBecameVisible();
    EXPECT_TRUE(anim->enabled());
}

TEST(PipExtra, FollowsThePlayerSkipsFramesWithoutOneAndLeaves0_1sAfterTheReachCollider) {
    TestWorld w;
    auto& extra = w.create("Extra");
    extra.addComponent<Rigidbody>().setIsKinematic(true);
    auto& col = extra.addComponent<BoxCollider>();
    col.setIsTrigger(true);
    extra.addComponent<PipExtra>();
    extra.transform().setPosition({7, 7, 7});
    w.awake();
    w.frames(3);
    EXPECT_EQ(extra.transform().position(), (Vector3{7, 7, 7})) << "no player: it stays and nothing breaks";

    auto& player = w.create("Player");
    player.setTag(Tags::Player);
    player.transform().setPosition({100, 30, 100});
    w.awake();
    w.frames(1);
    EXPECT_EQ(extra.transform().position(), (Vector3{100, 30, 100}));

    // As a child with no offset it sits at the player's place, where the extra already is, so the
    // two triggers overlap.
    auto& reach = w.create("AuxInv", &player);
    reach.addComponent<BoxCollider>().setIsTrigger(true);
    w.awake();
    // The handle turns false once the object is destroyed, so the test can still ask after it when
    // the plain reference no longer refers to anything.
    Handle<GameObject> h(extra);
    // 0.04 s here, then 0.14 s in total, on either side of the 0.1 s delay.
    w.steps(2);
    EXPECT_TRUE(h);
    w.steps(5);
    EXPECT_FALSE(h) << "gone 0.1 s after the reach collider came";
}
