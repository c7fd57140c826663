// The bot kite body: respawn, the loose timers, falling, landing, catching, the contact rule and the
// marker, on a small rig driven through physics steps.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotPip.h"
#include "game/frontend/GamePlay.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// A rod end high above a flat ground, the kite assembly with its kite, a landed clone and a fall
// target straight below.
struct KiteRig {
    TestWorld& w;
    int id;
    GameObject& end;
    GameObject& dock;
    GameObject& kite;
    GameObject& clone;
    GameObject& cai;
    GameObject& bag;
    engine::BoxCollider& cloneBox;
    engine::Rigidbody& cloneBody;
    BotPip* pip = nullptr;

    KiteRig(TestWorld& world, int botId, float height = 60)
        : w(world),
          id(botId),
          end(w.create("End")),
          dock(w.create("Dock", &end)),
          kite(w.create("Kite", &dock)),
          clone(w.create("Clone")),
          cai(w.create("Cai")),
          bag(w.create("Bag")),
          cloneBox(clone.addComponent<engine::BoxCollider>()),
          cloneBody(clone.addComponent<engine::Rigidbody>()) {
        end.transform().setPosition({0, height, 0});
        kite.transform().setLocalPosition({0, 0.5f, 0});
        kite.addComponent<engine::BoxCollider>().setIsTrigger(true);
        dock.addComponent<engine::Rigidbody>().setIsKinematic(true);
        cai.transform().setPosition({0, -1200, 0});
        cloneBox.setIsTrigger(true);
        cloneBody.setIsKinematic(true);
        cloneBody.setUseGravity(false);
        clone.transform().setPosition({500, 40, 0});
        pip = &dock.addComponent<BotPip>(botId);
        pip->fullDock = &dock;
        pip->eixoDock = &end.transform();
        pip->pipVoad = &dock.transform();
        pip->cai = &cai.transform();
        pip->clone = &clone.transform();
        pip->orig = &kite.transform();
        pip->part = {&kite, &clone};
        pip->mat = {engine::Material::create("K"), engine::Material::create("C")};
        for (int k = 0; k < 22; ++k) pip->tex.push_back("t" + std::to_string(k));
        pip->bcol = &cloneBox;
        pip->rbody = &cloneBody;
        pip->boxEx = &bag;
    }
    void awake() { w.awake(); }
    BotBlackboard& board() const { return bb(id); }
    float y() const { return dock.transform().position().y; }
    // Cuts the kite loose as a line loss does.
    void lose() { board().deda = -1; }
};

TEST(BotKite, CreationRespawnsCityKitesAndParksTheOpponent) {
    for (int id : {1, 6, 12}) {
        TestWorld w;
        KiteRig r(w, id);
        bb(id).deda = 7;  // what the last scene left
        bb(id).solo = 1;
        bb(id).cut = 1;
        r.awake();
        if (id == 12) {
            EXPECT_EQ(bb(id).deda, 7);
            EXPECT_EQ(bb(id).solo, 0);  // this scene's landing state starts airborne
            EXPECT_FALSE(r.kite.activeSelf());
            EXPECT_EQ(r.clone.transform().position(), bots::settings(12).parkingSpot);
        } else {
            EXPECT_EQ(bb(id).deda, 1);
            EXPECT_EQ(bb(id).solo, 0);
            EXPECT_EQ(bb(id).ativo, 1);
            EXPECT_EQ(bb(id).cut, 0);
            EXPECT_TRUE(r.kite.activeSelf());
            EXPECT_EQ(r.dock.transform().parent(), &r.end.transform());
        }
        EXPECT_FALSE(r.clone.activeSelf());
    }
}

TEST(BotKite, RespawnStrengthRangesPerBotAndNoDesignZero) {
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        TestWorld w(static_cast<std::uint64_t>(id));
        KiteRig r(w, id);
        Invent::hp = 150;
        r.awake();
        const BotSettings& s = bots::settings(id);
        const int lo = s.hpRelativeToPlayer ? 150 - 8 : s.hpLow;
        const int hi = s.hpRelativeToPlayer ? 150 + 8 : s.hpHighExclusive;
        int seenLo = 1000, seenHi = -1000;
        std::set<std::string> designs;
        for (int i = 0; i < 600; ++i) {
            r.pip->Retomada();
            seenLo = std::min(seenLo, bb(id).hp);
            seenHi = std::max(seenHi, bb(id).hp);
            designs.insert(r.pip->mat[0]->mainTexture());
        }
        EXPECT_EQ(seenLo, lo) << id;
        EXPECT_EQ(seenHi, hi - 1) << id;
        if (id != 12) {
            EXPECT_LE(seenHi, 109);
        }
        EXPECT_EQ(designs.count("t0"), 0u);
        EXPECT_EQ(designs.size(), 21u);
    }
    EXPECT_EQ(bots::settings(5).hpLow, 80);
    EXPECT_EQ(bots::settings(4).hpLow, 90);
}

TEST(BotKite, LooseKiteDetachesGoesInactiveTumblesAfter1SecondAndLandsAt21) {
    TestWorld w;
    KiteRig r(w, 3, 40);
    r.awake();
    r.lose();
    w.steps(1);
    EXPECT_EQ(r.dock.transform().parent(), nullptr);
    EXPECT_EQ(r.board().ativo, 0);
    EXPECT_FALSE(r.bag.activeSelf());
    EXPECT_LT(r.y(), 40.0f);
    w.steps(49);
    EXPECT_EQ(r.board().lastAct, 0);
    w.steps(2);
    EXPECT_EQ(r.board().lastAct, 2);
    // A fall target 1240 below: about 12 per second at first, so the kite is down within ~2 s.
    int n = 0;
    while (r.board().solo == 0 && n++ < 150) w.steps(1);
    EXPECT_EQ(r.board().solo, 1);
    EXPECT_FALSE(r.kite.activeSelf());
    EXPECT_TRUE(r.clone.activeSelf());
    EXPECT_FALSE(r.cloneBox.isTrigger());  // a falling body now
    EXPECT_FALSE(r.cloneBody.isKinematic());
}

TEST(BotKite, LandingSequenceRedocksAfter0_4AndFreezesTheClone2SecondsLater) {
    TestWorld w;
    KiteRig r(w, 2, 21.3f);
    r.awake();
    r.lose();
    // Keep the clone out of the way of the ground check: the kite model sits 0.5 above the assembly.
    int n = 0;
    while (r.board().solo == 0 && n++ < 200) w.steps(1);
    ASSERT_EQ(r.board().solo, 1);
    // The clone took the kite model's pose (the physics step since has let it drop a little).
    EXPECT_NEAR(r.clone.transform().position().y, r.kite.transform().position().y, 0.01f);
    const auto atRodEnd = [&] {
        return Vector3::Distance(r.dock.transform().position(), r.end.transform().position()) < 1e-3f;
    };
    w.seconds(0.3f);
    EXPECT_FALSE(atRodEnd());
    w.seconds(0.2f);
    // Docked again (the next loose step detaches it once more, where it is: at the rod end).
    EXPECT_TRUE(atRodEnd());
    EXPECT_FALSE(r.cloneBox.isTrigger());
    w.seconds(2.1f);
    EXPECT_TRUE(r.cloneBox.isTrigger());
    EXPECT_TRUE(r.cloneBody.isKinematic());
    EXPECT_FALSE(r.cloneBody.useGravity());
    EXPECT_EQ(r.cloneBody.constraints(), engine::RigidbodyConstraints::FreezeAll);
}

TEST(BotKite, ACloneLandedBelowTheGroundIsParkedInTheSameStep) {
    TestWorld w;
    KiteRig r(w, 9, 21.2f);
    r.kite.transform().setLocalPosition({0, -0.5f, 0});
    r.awake();
    r.lose();
    int n = 0;
    while (r.board().solo == 0 && n++ < 200) w.steps(1);
    ASSERT_EQ(r.board().solo, 1);
    EXPECT_EQ(r.clone.transform().position(), (Vector3{569, 34, 106.2f}));
    EXPECT_FALSE(r.clone.activeSelf());
}

TEST(BotKite, LandedKiteRespawnsAfter30Seconds) {
    TestWorld w;
    KiteRig r(w, 4, 21.2f);
    r.awake();
    r.lose();
    w.steps(1498);  // 29.96 s
    EXPECT_EQ(r.board().deda, -1);
    EXPECT_EQ(r.board().solo, 1);
    w.steps(4);
    EXPECT_EQ(r.board().deda, 1);
    EXPECT_EQ(r.board().solo, 0);
    EXPECT_EQ(r.board().ativo, 1);
    EXPECT_TRUE(r.kite.activeSelf());
    EXPECT_EQ(r.dock.transform().parent(), &r.end.transform());
    EXPECT_FLOAT_EQ(r.pip->dedaTime, 0.0f);
}

TEST(BotKite, CloneThatIsNoTriggerAt40SecondsIsMadeOneAndTheKiteRespawns) {
    TestWorld w;
    KiteRig r(w, 4, 21.2f);
    r.awake();
    r.lose();
    w.steps(200);  // landed and frozen by now
    r.cloneBox.setIsTrigger(false);  // as if the freeze had not happened
    w.steps(1798);                   // 39.96 s
    EXPECT_EQ(r.board().deda, -1);
    EXPECT_FALSE(r.cloneBox.isTrigger());
    w.steps(5);
    EXPECT_EQ(r.board().deda, 1);
    EXPECT_TRUE(r.cloneBox.isTrigger());
}

TEST(BotKite, KiteThatNeverLandsRespawnsAfter90Seconds) {
    TestWorld w;
    KiteRig r(w, 1, 80);
    r.cai.transform().setPosition({0, 80, 0});  // no drift: it hangs in the air
    r.awake();
    r.lose();
    w.steps(4499);
    EXPECT_EQ(r.board().deda, -1);
    EXPECT_EQ(r.board().solo, 0);
    w.steps(3);
    EXPECT_EQ(r.board().deda, 1);
}

TEST(BotKite, GatedBotRestartsItsTimerOnFootAndRespawnsOnlyInKiteMode) {
    TestWorld w;
    KiteRig r(w, 8, 21.2f);
    r.awake();
    MovPlayer::movAct = 0;
    r.lose();
    w.steps(1510);  // past 30 s: the clock restarts instead of a respawn
    EXPECT_EQ(r.board().deda, -1);
    EXPECT_LT(r.pip->dedaTime, 1.0f);
    MovPlayer::movAct = 1;
    w.steps(1480);
    EXPECT_EQ(r.board().deda, -1);
    w.steps(40);  // the next 30 s mark
    EXPECT_EQ(r.board().deda, 1);
}

TEST(BotKite, DuelOpponentRespawnsAfter4_8SecondsOnlyDuringADuel) {
    for (int duel : {0, 1}) {
        TestWorld w;
        KiteRig r(w, 12, 80);
        r.cai.transform().setPosition({0, 80, 0});
        r.awake();
        Pipa::x1 = duel;
        r.pip->Retomada();
        r.lose();
        w.steps(239);
        EXPECT_EQ(r.board().deda, -1);
        w.steps(3);
        EXPECT_EQ(r.board().deda, duel ? 1 : -1);
    }
}

// A respawn from the scene starts the loose clock afresh: a duel opponent cut soon after a duel began
// falls for its 4.8 s instead of coming back at once.
TEST(BotKite, SceneRespawnResetsTheLooseClock) {
    TestWorld w;
    KiteRig r(w, 12, 80);
    r.cai.transform().setPosition({0, 80, 0});
    r.awake();
    r.pip->Retomada();
    r.lose();
    w.steps(300);  // 6 s loose outside a duel
    Pipa::x1 = 1;
    r.pip->Retomada();  // the duel starts
    EXPECT_FLOAT_EQ(r.pip->dedaTime, 0.0f);
    r.lose();
    w.steps(50);
    EXPECT_EQ(r.board().deda, -1);
}

TEST(BotKite, CaughtKiteHidesBothPartsAndCanLandInTheSameStep) {
    {
        TestWorld w;
        KiteRig r(w, 5, 60);
        r.awake();
        r.lose();
        w.steps(5);
        r.board().aparo = 1;
        w.steps(1);
        EXPECT_EQ(r.board().solo, 2);
        EXPECT_FALSE(r.kite.activeSelf());
        EXPECT_FALSE(r.clone.activeSelf());
        w.seconds(0.45f);
        // Re-docked, then detached again by the next loose step: it waits at the rod end.
        EXPECT_NEAR(Vector3::Distance(r.dock.transform().position(), r.end.transform().position()), 0, 1e-3f);
    }
    {
        TestWorld w;
        KiteRig r(w, 5, 21.01f);
        r.awake();
        r.lose();
        r.board().aparo = 1;
        w.steps(1);
        EXPECT_EQ(r.board().solo, 2);
        EXPECT_FALSE(r.kite.activeSelf());
        EXPECT_FALSE(r.clone.activeSelf());
    }
    {  // the duel opponent is never caught
        TestWorld w;
        KiteRig r(w, 12, 60);
        r.awake();
        r.pip->Retomada();
        r.lose();
        bb(12).aparo = 1;
        w.steps(2);
        EXPECT_EQ(r.board().solo, 0);
    }
}

// Contacts with paved ground, scenery and the player's reach collider: a kite on its line dives away,
// a loose kite lands, and a kite in hand that is not flying (the duel opponent between duels) does
// nothing rather than dropping a clone and vanishing.
TEST(BotKite, ContactRuleByControlAndKiteState) {
    struct Case {
        const char* name;
        const char* tag;
        int ativo, deda;
        bool lands, dives;
    };
    const Case cases[] = {
        {"Wall", "Concreto", 1, 1, false, true}, {"Tree", "Cenario", 1, 1, false, true},
        {"AuxInv", "Chao", 1, 1, false, true},   {"Road", "Chao", 1, 1, false, false},
        {"Wall", "Concreto", 0, -1, true, false}, {"AuxInv", "", 0, -1, true, false},
        {"Wall", "Concreto", 0, 1, false, false}, {"Wall", "Concreto", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        KiteRig r(w, c.deda == 0 ? 12 : 6, 60);
        r.cai.transform().setPosition({0, 60, 0});
        auto& wall = w.create(c.name);
        if (*c.tag) wall.setTag(engine::Tag(c.tag));
        wall.transform().setPosition({0, 500, 0});
        wall.addComponent<engine::BoxCollider>().setSize({4, 4, 4});
        r.awake();
        MovPlayer::movAct = 1;
        w.steps(1);
        r.board().deda = c.deda;
        r.board().ativo = c.ativo;
        r.board().action = 0;
        r.board().backDir = 45;
        wall.transform().setPosition(r.kite.transform().position());
        w.steps(2);
        EXPECT_EQ(r.board().solo == 1, c.lands) << c.name << " " << c.ativo << " " << c.deda;
        EXPECT_EQ(r.board().action == 2 && r.board().backDir == 0, c.dives) << c.name << " " << c.ativo;
    }
}

TEST(BotKite, PauseFreezesTimersAndTheCityKiteAnimator) {
    TestWorld w;
    KiteRig r(w, 2, 80);
    auto& anim = r.kite.addComponent<engine::Animator>();
    r.pip->anim = &anim;
    r.awake();
    r.lose();
    w.steps(10);
    const float t = r.pip->dedaTime;
    const float y = r.y();
    Menu::pause = true;
    w.steps(20);
    EXPECT_FLOAT_EQ(r.pip->dedaTime, t);
    EXPECT_FLOAT_EQ(r.y(), y);
    EXPECT_FALSE(anim.enabled());
}

// The marker: a camera at the origin looking north, the tracked kite ahead of it.
struct MarkerRig : KiteRig {
    GameObject& cam;
    GameObject& player;
    engine::ui::Image* img;
    MarkerRig(TestWorld& world, int botId)
        : KiteRig(world, botId, 90), cam(world.create("Cam")), player(world.create("Me")) {
        cam.transform().setPosition({0, kUp, 0});
        player.transform().setPosition({0, kUp, 0});
        auto& camera = cam.addComponent<engine::Camera>();
        auto& canvas = world.create("Markers");
        canvas.addComponent<engine::ui::Canvas>();
        auto& m = world.create("Marker", &canvas);
        img = &m.addComponent<engine::ui::Image>();
        pip->rectHud = &img->rectTransform();
        pip->hudImg = img;
        pip->myCam = &camera;
        pip->alvo = &kite.transform();
        pip->myT = &player.transform();
        pip->bord = {40, 30};
        pip->cor = {Color{1, 1, 1, 1}, Color{1, 1, 0, 1}, Color{1, 0, 0, 1}};
        GamePlay::hud = 1;
        Eixo::ativo = 1;
    }
    static constexpr float kUp = 60;  // everything well above the ground height
    // Puts the tracked kite at p relative to the camera.
    void at(const Vector3& p) {
        end.transform().setPosition(p + Vector3{0, kUp - 0.5f, 0});
        dock.transform().setPosition(p + Vector3{0, kUp - 0.5f, 0});
    }
};

TEST(BotKite, MarkerFollowsTheKiteAndStaysInsideTheBorderWhenFixed) {
    for (bool fix : {true, false}) {
        TestWorld w;
        MarkerRig r(w, 3);
        r.pip->fix = fix;
        r.awake();
        r.at({0, 0, 50});  // straight ahead: the screen centre
        w.steps(1);
        EXPECT_TRUE(r.img->enabled());
        EXPECT_TRUE(r.pip->alvoTela);
        EXPECT_NEAR(r.img->rectTransform().position().x, 640, 0.5f);
        EXPECT_NEAR(r.img->rectTransform().position().y, 360, 0.5f);
        r.at({80, -40, 40});  // far right and low: off screen
        w.steps(1);
        EXPECT_FALSE(r.pip->alvoTela);
        const Vector3 p = r.img->rectTransform().position();
        if (fix) {
            EXPECT_NEAR(p.x, 1280 - 40, 0.5f);
            EXPECT_NEAR(p.y, 30, 0.5f);
        } else {
            EXPECT_GT(p.x, 1280.0f);
            EXPECT_LT(p.y, 0.0f);
        }
        EXPECT_GT(r.pip->foraPos.x, 1280.0f);
        EXPECT_NEAR(r.pip->dentroPos.x, 1240, 0.5f);
    }
}

TEST(BotKite, MarkerColourByScreenAndKiteState) {
    TestWorld w;
    MarkerRig r(w, 3);
    r.awake();
    r.img->setColor(Color{0, 0, 0, 0});
    r.at({0, 0, -50});  // behind the camera
    w.steps(50);
    EXPECT_GT(r.img->color().g, 0.5f);  // toward cor[1]: yellow while flying
    EXPECT_LT(r.img->color().b, 0.1f);
    r.board().deda = -1;
    r.cai.transform().setPosition(r.dock.transform().position());
    w.steps(100);
    EXPECT_LT(r.img->color().g, 0.1f);  // toward cor[2]: red while loose
    r.at({0, 0, 50});
    r.board().deda = 1;
    w.steps(100);
    EXPECT_GT(r.img->color().b, 0.9f);  // on screen: cor[0]
}

TEST(BotKite, MarkerHidingRules) {
    enum Rule { Shown, SettingOff, Tangled, View2, TooFar, KiteHidden, PlayerNotFlying };
    for (Rule rule : {Shown, SettingOff, Tangled, View2, TooFar, KiteHidden, PlayerNotFlying}) {
        TestWorld w;
        MarkerRig r(w, 7);
        r.awake();
        r.at({0, 0, 50});
        switch (rule) {
        case Shown: break;
        case SettingOff: GamePlay::hud = 0; break;
        case Tangled: Eixo::embol = 3; break;
        case View2: CamPipa::ang = 2; break;
        case TooFar: r.at({0, 0, 100.6f}); break;
        case KiteHidden: r.kite.setActive(false); break;
        case PlayerNotFlying: Eixo::ativo = 0; break;
        }
        r.img->setColor(Color{0, 0, 0, 1});
        w.steps(1);
        EXPECT_EQ(r.img->enabled(), rule == Shown) << rule;
        if (rule == View2 || rule == TooFar || rule == KiteHidden || rule == PlayerNotFlying) {
            EXPECT_EQ(r.img->color(), (Color{1, 1, 1, 1})) << rule;  // snapped to cor[0]
        }
    }
}

}  // namespace
