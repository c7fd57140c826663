// The player's world sensor: surfaces, footsteps and landings, the sand refresh, the ad chest, the
// map flag, the duel challenge, the gates switch and the pedestrians' route feeding.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "WorldRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/shared/PlayerMode.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"

using namespace engine;

namespace {

// How many copies of each effect template were made.
struct FxCount {
    int made[5] = {};
};

Template counted(FxCount& c, int k, const char* name) {
    return Template(name, [&c, k, name](Scene& s) -> GameObject& {
        ++c.made[k];
        return s.create(name);
    });
}

// The sensor with Piso, a walker whose controller the landings read, and every part it drives.
struct PisoRig : SensorRig {
    Piso* piso;
    CharacterController* cctr;
    AudioSource* aud;
    FxCount fx;
    GameObject* sand[5] = {};
    BoxCollider* ground;
    GameObject *chest, *display, *glow, *cashBtn, *dialog;
    Transform *lid, *coins, *pulse;
    Light* light;
    Behaviour* mapScreen;
    Behaviour* gates;
    GameObject* gatesGo;

    explicit PisoRig(bool wake = true) {
        piso = &body->addComponent<Piso>();
        // The walker stands on a floor of its own far from the zones.
        GameObject& floor = w.create("Floor");
        floor.transform().setPosition({0, -101, 2000});
        floor.addComponent<BoxCollider>().setSize({40, 2, 40});
        GameObject& walker = w.create("Walker");
        walker.transform().setPosition({0, -99, 2000});
        cctr = &walker.addComponent<CharacterController>();
        cctr->setHeight(2);
        cctr->setCenter({0, 1, 0});
        piso->cctr = cctr;
        aud = &walker.addComponent<AudioSource>();
        piso->aud = aud;
        for (int k = 0; k < 16; ++k) piso->passo[static_cast<std::size_t>(k)] = AudioClip::make("Step" + std::to_string(k), 0.3f);
        for (int k = 0; k < 6; ++k) piso->pulo[static_cast<std::size_t>(k)] = AudioClip::make("Land" + std::to_string(k), 0.5f);
        piso->peP = &w.create("FootPoint").transform();
        piso->fxPiso = {counted(fx, 0, "Dust"), counted(fx, 1, "StepSplash"), counted(fx, 2, "LandSplash")};
        piso->fxBonus = {counted(fx, 3, "Coins"), counted(fx, 4, "Sparkle")};
        for (int k = 0; k < 5; ++k) {
            sand[k] = &object(numbered("Sand%d", k));
            piso->areiaGo[static_cast<std::size_t>(k)] = sand[k];
        }
        GameObject& groundGo = w.create("GroundBox");
        groundGo.transform().setPosition({0, 0, -900});
        ground = &groundGo.addComponent<BoxCollider>();
        ground->setIsTrigger(true);
        piso->chaoCol = ground;
        // The chest: its root, the display object with lid, coins, light and glow.
        chest = &object("Chest");
        piso->adp[0] = &chest->transform();
        for (int n = 1; n <= 12; ++n) {
            GameObject& place = object(numbered("ChestPlace%02d", n));
            place.transform().setPositionAndRotation({30.0f * static_cast<float>(n), 21, 40}, Quaternion::Euler(0, 15.0f * static_cast<float>(n), 0));
            piso->adp[static_cast<std::size_t>(n)] = &place.transform();
        }
        display = &w.create("ChestDisplay", chest);
        display->setActive(false);
        piso->bauGo = display;
        lid = &w.create("Lid", display).transform();
        coins = &w.create("Coins", display).transform();
        light = &w.create("ChestLight", display).addComponent<Light>(LightType::Point);
        glow = &w.create("Glow", display);
        piso->bauTmp = lid;
        piso->cash = coins;
        piso->cashLuz = light;
        piso->intoBau = glow;
        cashBtn = &object("CashButton", false);
        piso->btnCash = cashBtn;
        pulse = &w.create("CashPulse", cashBtn).transform();
        piso->useBtn = pulse;
        for (int k = 0; k < 3; ++k) piso->tgt[static_cast<std::size_t>(k)] = &ui::ensureRectTransform(object(numbered("CoinTarget%d", k)));
        dialog = &object("Dialog", false);
        piso->x1Diag = dialog;
        GameObject& mapGo = object("MapScreen");
        mapScreen = &mapGo.addComponent<Behaviour>();
        mapScreen->setEnabled(false);
        piso->mono = {mapScreen};
        gatesGo = &object("GatesHolder");
        gates = &gatesGo->addComponent<Behaviour>();
        gates->setEnabled(false);
        piso->portao = gatesGo;
        if (wake) w.awake();
    }
    void grounded(bool on) {
        Transform& t = cctr->transform();
        t.setPosition({0, on ? -99.9f : -90.0f, 2000});
        cctr->move({0, on ? -0.5f : 0.05f, 0});
        ASSERT_EQ(cctr->isGrounded(), on);
    }
    // A surface, foot or zone object the sensor is told touched it.
    Collider& thing(const std::string& name, const char* tag = nullptr) {
        GameObject& g = w.create(name);
        g.transform().setPosition({0, 0, 3000});
        if (tag) g.setTag(Tag(tag));
        auto& c = g.addComponent<BoxCollider>();
        c.setIsTrigger(true);
        return c;
    }
    int clipIndex(const std::array<AudioClipRef, 16>& clips) const {
        for (std::size_t k = 0; k < clips.size(); ++k)
            if (aud->clip() == clips[k]) return static_cast<int>(k);
        return -1;
    }
    int landingClip() const {
        for (std::size_t k = 0; k < piso->pulo.size(); ++k)
            if (aud->clip() == piso->pulo[k]) return static_cast<int>(k);
        return -1;
    }
    void quiet() {
        aud->stop();
        aud->setClip(nullptr);
    }
};

}  // namespace

// The landing table: surface tag and the sand and water flags set the step type at every touch; only
// a player coming down (controller not grounded) on foot or flying, with the source quiet, hears the
// surface's landing clip and gets its effect.
TEST(Piso, SurfaceTableOfStepTypesLandingClipsAndEffects) {
    struct Case {
        const char* tag;
        int sand, water;
        int tip;      // step type after the touch (-1: unchanged from 2)
        int clipMin;  // landing clip played airborne: pulo[clipMin..clipMax], -1 none
        int clipMax;
        int fx;       // effect made airborne: 0 dust, 2 water landing, -1 none
    };
    const Case cases[] = {
        {"Chao", 0, 0, 0, 0, 0, 0},     {"Chao", 0, 1, -1, -1, -1, -1},  {"Concreto", 0, 0, 1, 1, 1, 0},
        {"Concreto", 1, 0, 0, 0, 0, 0}, {"Concreto", 0, 1, 3, 3, 5, 2},  {"Concreto", 1, 1, 3, 0, 0, 0},
        {"Cenario", 0, 0, 1, 1, 1, 0},  {"Cenario", 1, 0, 0, 0, 0, 0},   {"Madeira", 0, 0, 2, 2, 2, 0},
        {"Madeira", 1, 1, 2, 2, 2, 0},  {"Agua", 0, 0, 3, 3, 5, 2},      {"Agua", 1, 0, 3, 3, 5, 2},
        {"Finish", 0, 0, -1, -1, -1, -1},
    };
    struct Situation {
        bool grounded;
        int mode;
        bool sounds;
    };
    const Situation situations[] = {{false, PlayerMode::OnFoot, true}, {false, PlayerMode::Kite, true},
                                    {true, PlayerMode::OnFoot, false}, {false, PlayerMode::Bike, false},
                                    {false, PlayerMode::RespawnWait, false}};
    for (const Situation& sit : situations)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.tag) + " sand " + std::to_string(c.sand) + " water " + std::to_string(c.water) +
                         (sit.grounded ? " grounded" : " airborne") + " mode " + std::to_string(sit.mode));
            PisoRig r;
            // Step type 2 first, from wood while grounded (no sound).
            r.grounded(true);
            r.piso->onTriggerEnter(r.thing("Wood", "Madeira"));
            ASSERT_EQ(r.piso->stepType(), 2);
            r.grounded(sit.grounded);
            MovPlayer::movAct = sit.mode;
            Save::naAreia = c.sand;
            Save::naAgua = c.water;
            r.piso->onTriggerEnter(r.thing("Surface", c.tag));
            EXPECT_EQ(r.piso->stepType(), c.tip < 0 ? 2 : c.tip);
            const bool sound = sit.sounds && c.clipMin >= 0;
            EXPECT_EQ(r.aud->isPlaying(), sound);
            if (sound) {
                EXPECT_GE(r.landingClip(), c.clipMin);
                EXPECT_LE(r.landingClip(), c.clipMax);
            }
            EXPECT_EQ(r.fx.made[0], sound && c.fx == 0 ? 1 : 0);
            EXPECT_EQ(r.fx.made[2], sound && c.fx == 2 ? 1 : 0);
        }
}

TEST(Piso, ALandingOverAPlayingSoundIsSilentButStillSetsTheStepType) {
    PisoRig r;
    r.grounded(false);
    r.aud->setClip(r.piso->passo[0]);
    r.aud->play();
    r.piso->onTriggerEnter(r.thing("Plaza", "Concreto"));
    EXPECT_EQ(r.piso->stepType(), 1);
    EXPECT_EQ(r.aud->clip(), r.piso->passo[0]);
    EXPECT_EQ(r.fx.made[0], 0);
}

// Each foot contact plays one of the four footsteps of the step type unless a clip still plays; a
// water step also splashes; leaving water sets sand or earth again.
TEST(Piso, FootstepsFollowTheStepTypeAndWaterSplashes) {
    PisoRig r;
    r.grounded(true);
    Collider& right = r.thing("PeDir");
    Collider& left = r.thing("PeEsq");
    const struct {
        const char* tag;
        int type;
    } surfaces[] = {{"Madeira", 2}, {"Concreto", 1}, {"Chao", 0}, {"Agua", 3}};
    for (const auto& s : surfaces) {
        SCOPED_TRACE(s.tag);
        r.piso->onTriggerEnter(r.thing("Surface", s.tag));
        for (int step = 0; step < 6; ++step) {
            r.quiet();
            const int splashes = r.fx.made[1];
            r.piso->onTriggerEnter(step % 2 ? left : right);
            const int k = r.clipIndex(r.piso->passo);
            EXPECT_GE(k, 4 * s.type);
            EXPECT_LE(k, 4 * s.type + 3);
            EXPECT_TRUE(r.aud->isPlaying());
            EXPECT_EQ(r.fx.made[1], splashes + (s.type == 3 ? 1 : 0));
            // A second contact while the clip plays: no new clip, no splash.
            const AudioClipRef playing = r.aud->clip();
            r.piso->onTriggerEnter(step % 2 ? right : left);
            EXPECT_EQ(r.aud->clip(), playing);
            EXPECT_EQ(r.fx.made[1], splashes + (s.type == 3 ? 1 : 0));
        }
    }
    r.piso->onTriggerExit(r.thing("Sea", "Agua"));
    EXPECT_EQ(r.piso->stepType(), 0);
}

// Every fifth right step starts the sand refresh; left steps never count. The refresh clears the sand
// flag, hides the sand group of where the player is (by the sea or inland) at once, shows all five
// 0.3 s later, switches the ground box off 0.6 s in (only on sand or earth) and on again at 0.9 s.
TEST(Piso, FifthRightStepRefreshesTheSandOnItsTimeline) {
    for (int seaStretch : {0, 3}) {
        SCOPED_TRACE(seaStretch);
        PisoRig r;
        r.grounded(true);
        ExCol::marPos = seaStretch;
        Collider& right = r.thing("PeDir");
        Collider& left = r.thing("PeEsq");
        r.piso->onTriggerEnter(r.thing("Beach", "Chao"));
        Save::naAreia = 1;
        for (int k = 0; k < 4; ++k) {
            r.piso->onTriggerEnter(right);
            r.piso->onTriggerEnter(left);
            r.piso->onTriggerEnter(left);
        }
        EXPECT_EQ(r.piso->rightSteps(), 4);
        EXPECT_EQ(Save::naAreia, 1);
        r.piso->onTriggerEnter(right);
        EXPECT_EQ(r.piso->rightSteps(), 0);
        EXPECT_EQ(Save::naAreia, 0);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(r.sand[k]->activeSelf(), seaStretch >= 1 ? k > 2 : k < 3) << k;
        r.w.seconds(0.27f);
        EXPECT_FALSE(r.sand[seaStretch >= 1 ? 0 : 3]->activeSelf());
        r.w.seconds(0.06f);
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(r.sand[k]->activeSelf()) << k;
        EXPECT_TRUE(r.ground->enabled());
        r.w.seconds(0.3f);
        EXPECT_FALSE(r.ground->enabled());
        r.w.seconds(0.3f);
        EXPECT_TRUE(r.ground->enabled());
    }
    // On hard ground the ground box stays on.
    PisoRig r;
    r.grounded(true);
    r.piso->onTriggerEnter(r.thing("Street", "Concreto"));
    for (int k = 0; k < 5; ++k) r.piso->onTriggerEnter(r.thing("PeDir"));
    r.w.seconds(0.65f);
    EXPECT_TRUE(r.ground->enabled());
}

TEST(Piso, RespawnPadClearsTheFlagsOnFootOutsideADuel) {
    struct Case {
        int mode, duel;
        bool acts;
    };
    for (const Case c : {Case{PlayerMode::OnFoot, 0, true}, Case{PlayerMode::Kite, 0, false}, Case{PlayerMode::OnFoot, 1, false}}) {
        PisoRig r;
        r.grounded(true);
        r.piso->onTriggerEnter(r.thing("Beach", "Chao"));
        MovPlayer::movAct = c.mode;
        Pipa::x1 = c.duel;
        Save::naAreia = 1;
        Save::naAgua = 1;
        r.piso->onTriggerEnter(r.thing("Pad", "Respawn"));
        EXPECT_EQ(Save::naAreia, c.acts ? 0 : 1);
        EXPECT_EQ(Save::naAgua, c.acts ? 0 : 1);
        EXPECT_EQ(r.piso->stepType(), c.acts ? 1 : 0);
    }
}

// The map: the button opens it with the time at normal speed; closing turns the screen's component
// off 0.2 s later, unless the map was opened again in between. Traffic cars and the shop zone close
// it, the shop zone also closing the options bar.
TEST(Piso, MapOpensClosesAndAReopenedMapKeepsItsScreen) {
    PisoRig r;
    Time::setTimeScale(0.4f);
    r.piso->MapOn();
    EXPECT_TRUE(Piso::map);
    EXPECT_TRUE(r.mapScreen->enabled());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    r.piso->MapOff();
    EXPECT_FALSE(Piso::map);
    r.w.seconds(0.1f);
    EXPECT_TRUE(r.mapScreen->enabled());
    r.piso->MapOn();  // within the 0.2 s
    r.w.seconds(0.3f);
    EXPECT_TRUE(Piso::map);
    EXPECT_TRUE(r.mapScreen->enabled());

    for (const char* name : {"Car01mov", "ColCar02", "Car03mov", "ColCar04", "AreaBuy"}) {
        SCOPED_TRACE(name);
        r.piso->MapOn();
        Menu::barOpt = true;
        Time::setTimeScale(0.4f);
        r.piso->onTriggerEnter(r.thing(name));
        EXPECT_FALSE(Piso::map);
        const bool shop = std::string(name) == "AreaBuy";
        EXPECT_EQ(Menu::barOpt, !shop);
        EXPECT_FLOAT_EQ(Time::timeScale(), shop ? 1.0f : 0.4f);
        r.w.seconds(0.6f);  // 0.2 s of game time at the slowest speed
        EXPECT_FALSE(r.mapScreen->enabled());
    }
    Time::setTimeScale(1);
}

TEST(Piso, MapFlagStartsClosedInEachCity) {
    PisoRig r(false);
    Piso::map = true;
    r.w.awake();
    EXPECT_FALSE(Piso::map);
}

// The chest's zones: the far zone shows the chest, the near one opens it (Menu animates it while
// Menu::bau is 1) and closes the options bar, leaving it closes the chest 0.2 s later; the button zone
// shows the cash button and pulses it.
TEST(Piso, ChestZonesShowOpenAndCloseTheChest) {
    PisoRig r;
    Collider& far = r.thing("BauFar");
    Collider& near = r.thing("BauNear");
    r.piso->onTriggerEnter(far);
    EXPECT_TRUE(r.display->activeSelf());
    Menu::barOpt = true;
    Time::setTimeScale(0.4f);
    r.piso->onTriggerEnter(near);
    EXPECT_EQ(Menu::bau, 1);
    EXPECT_FALSE(Menu::barOpt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // As Menu leaves an open chest.
    r.glow->setActive(true);
    r.light->setEnabled(true);
    r.light->setIntensity(3);
    r.coins->setLocalPosition({0, 2.4f, -1.4f});
    r.piso->onTriggerExit(near);
    EXPECT_EQ(Menu::bau, 0);
    EXPECT_EQ(r.fx.made[3], 1);
    r.w.seconds(0.15f);
    EXPECT_TRUE(r.glow->activeSelf());
    r.w.seconds(0.1f);
    EXPECT_FALSE(r.glow->activeSelf());
    EXPECT_FALSE(r.light->enabled());
    EXPECT_FLOAT_EQ(r.light->intensity(), 0);
    EXPECT_TRUE(r.coins->localPosition() == Vector3(0, 0, -0.8f));
    EXPECT_LT(Quaternion::Angle(r.lid->localRotation(), Quaternion::Euler(0, -90, 90)), 0.01f);
    r.piso->onTriggerExit(far);
    EXPECT_FALSE(r.display->activeSelf());

    // The cash button: shown, then its pulse 1.2, 1, ... from 0.2 s, ending at 1 after 1.6 s.
    Collider& button = r.thing("BotaoCash");
    r.piso->onTriggerEnter(button);
    EXPECT_TRUE(r.cashBtn->activeSelf());
    const float expected[] = {1.2f, 1, 1.2f, 1, 1.2f, 1, 1.2f, 1};
    r.w.seconds(0.1f);
    for (float e : expected) {
        r.w.seconds(0.2f);
        EXPECT_FLOAT_EQ(r.pulse->localScale().x, e);
        EXPECT_FLOAT_EQ(r.pulse->localScale().z, 0);
    }
    r.piso->onTriggerExit(button);
    EXPECT_FALSE(r.cashBtn->activeSelf());
}

// The reward: the button hides, the HUD targets move, the chest parks at (0, 0, 256) hidden with two
// effects at the foot, and 0.4 s later the chest is spent; area entries leave it parked until Menu's
// minute rollover makes it idle again.
TEST(Piso, RewardParksTheChestUntilTheMinuteRollsOver) {
    PisoRig r;
    Save::playerArea = 4;
    r.piso->onTriggerEnter(r.thing("A04"));
    EXPECT_TRUE(r.chest->transform().position() == r.piso->adp[4]->position());
    r.cashBtn->setActive(true);
    r.display->setActive(true);
    const Quaternion turned = r.chest->transform().rotation();
    r.piso->AdPego();
    EXPECT_FALSE(r.cashBtn->activeSelf());
    EXPECT_FALSE(r.display->activeSelf());
    EXPECT_TRUE(r.chest->transform().position() == Vector3(0, 0, 256));
    EXPECT_LT(Quaternion::Angle(r.chest->transform().rotation(), turned), 0.01f);
    for (auto* t : r.piso->tgt) EXPECT_TRUE(t->anchoredPosition() == Vector2(500, -40));
    EXPECT_EQ(r.fx.made[3], 1);
    EXPECT_EQ(r.fx.made[4], 1);
    r.w.seconds(0.35f);
    EXPECT_EQ(Menu::bau, 0);
    r.w.seconds(0.1f);
    EXPECT_EQ(Menu::bau, -1);
    Save::playerArea = 6;
    r.piso->onTriggerEnter(r.thing("A06"));
    EXPECT_TRUE(r.chest->transform().position() == Vector3(0, 0, 256));
    Menu::bau = 0;  // Menu at the minute's rollover
    Save::playerArea = 9;
    r.piso->onTriggerEnter(r.thing("A09"));
    EXPECT_TRUE(r.chest->transform().position() == r.piso->adp[9]->position());
    // Before any area the chest stays at its own place.
    Save::playerArea = 0;
    r.chest->transform().setPosition({1, 2, 3});
    r.piso->MultiAtos();
    EXPECT_TRUE(r.chest->transform().position() == Vector3(1, 2, 3));
}

// The city bots' challenge: touching a flyer's body records the bot in every mode but opens the
// dialog only on foot with control; leaving closes it and forgets the bot outside a duel.
TEST(Piso, BotChallengeOpensOnFootAndKeepsTheBotDuringADuel) {
    PisoRig r;
    Collider& bot3 = r.thing("Flyer3");
    Collider& bot7 = r.thing("Flyer7");
    r.piso->botCol[3] = &bot3;
    r.piso->botCol[7] = &bot7;
    MovPlayer::movAct = PlayerMode::Kite;
    r.piso->onTriggerEnter(bot3);
    EXPECT_EQ(Piso::botX1, 3);
    EXPECT_FALSE(r.dialog->activeSelf());
    EXPECT_FALSE(Save::x1Load);
    r.piso->onTriggerExit(bot3);
    EXPECT_EQ(Piso::botX1, 0);

    MovPlayer::movAct = PlayerMode::OnFoot;
    Menu::barOpt = true;
    r.piso->onTriggerEnter(bot7);
    EXPECT_EQ(Piso::botX1, 7);
    EXPECT_TRUE(r.dialog->activeSelf());
    EXPECT_TRUE(Save::x1Load);
    EXPECT_FALSE(Menu::barOpt);
    Pipa::x1 = 1;
    r.piso->onTriggerExit(bot7);
    EXPECT_FALSE(r.dialog->activeSelf());
    EXPECT_FALSE(Save::x1Load);
    EXPECT_EQ(Piso::botX1, 7);
    r.piso->onTriggerEnter(bot3);
    EXPECT_EQ(Piso::botX1, 3);
}

TEST(Piso, GatesZoneSwitchesTheGatesComponent) {
    PisoRig r;
    r.zone("Gates", {0, 0, 0});
    r.at({0, 0, 0});
    EXPECT_TRUE(r.gates->enabled());
    r.leave();
    EXPECT_FALSE(r.gates->enabled());
}

// The route feeding, through the physics world: the five route areas move the shared route to their
// own (area 2 only on map 1), once per area in a row; six pedestrians go down on it 0.2 s apart: agents
// off, placed on route points 0..31, agents on, markers onto them.
TEST(Piso, RouteAreasFeedTheirRouteOnceAndPutSixPedestriansOnIt) {
    PisoRig r;
    std::array<std::array<Transform*, 33>*, 7> routes{};
    routes[1] = &r.piso->wp01;
    routes[2] = &r.piso->wp02;
    routes[3] = &r.piso->wp03;
    routes[5] = &r.piso->wp05;
    routes[6] = &r.piso->wp06;
    for (int i = 0; i < 33; ++i) r.piso->pedWp[static_cast<std::size_t>(i)] = &r.object(numbered("Wp%02d", i)).transform();
    for (int a : {1, 2, 3, 5, 6})
        for (int i = 0; i < 33; ++i) {
            Transform& t = r.object(numbered("Route", a) + numbered("_%02d", i)).transform();
            t.setPosition({1000.0f * static_cast<float>(a) + 3.0f * static_cast<float>(i), 21, 500});
            (*routes[static_cast<std::size_t>(a)])[static_cast<std::size_t>(i)] = &t;
        }
    NavMeshAgent* agents[7] = {};
    for (int k = 1; k <= 6; ++k) {
        GameObject& p = r.object(numbered("Npc%d", k));
        agents[k] = &p.addComponent<NavMeshAgent>();
        r.piso->npc[static_cast<std::size_t>(k)] = &p.transform();
        r.piso->navNpc[static_cast<std::size_t>(k)] = agents[k];
        r.piso->colNpc[static_cast<std::size_t>(k)] = &r.object(numbered("Marker%d", k)).transform();
    }
    for (int n = 1; n <= 12; ++n) r.zone(numbered("A%02d", n), {40.0f * static_cast<float>(n), 0, -200});
    auto enter = [&](int n) {
        r.at({40.0f * static_cast<float>(n), 0, -200});
        r.leave();
    };
    auto onRoute = [&](int a) {
        for (int i = 0; i < 33; ++i)
            if (!(r.piso->pedWp[static_cast<std::size_t>(i)]->position() == (*routes[static_cast<std::size_t>(a)])[static_cast<std::size_t>(i)]->position()))
                return false;
        return true;
    };
    Menu::stageMap = 1;
    enter(3);
    EXPECT_EQ(r.piso->routeArea(), 3);
    EXPECT_TRUE(onRoute(3));
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(agents[k]->enabled());
    r.w.seconds(0.21f);
    for (int k = 1; k <= 6; ++k) {
        const Vector3 p = r.piso->npc[static_cast<std::size_t>(k)]->position();
        const float i = (p.x - 3000) / 3;
        EXPECT_GE(i, -0.01f);
        EXPECT_LE(i, 31.01f);  // never point 32
        EXPECT_FLOAT_EQ(i, std::round(i));
        EXPECT_FALSE(agents[k]->enabled());
    }
    r.w.seconds(0.2f);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(agents[k]->enabled());
    EXPECT_FALSE(r.piso->colNpc[1]->position() == r.piso->npc[1]->position());
    r.w.seconds(0.2f);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(r.piso->colNpc[static_cast<std::size_t>(k)]->position() == r.piso->npc[static_cast<std::size_t>(k)]->position());

    // The same area again places nobody; areas 4 and 7..12 change nothing.
    r.piso->npc[1]->setPosition({-7, 0, -7});
    enter(3);
    for (int n : {4, 7, 8, 9, 10, 11, 12}) enter(n);
    r.w.seconds(0.7f);
    EXPECT_TRUE(r.piso->npc[1]->position() == Vector3(-7, 0, -7));
    EXPECT_EQ(r.piso->routeArea(), 3);
    EXPECT_TRUE(onRoute(3));

    // Area 2 on map 2 loads nothing; on map 1 it does.
    Menu::stageMap = 2;
    enter(2);
    EXPECT_EQ(r.piso->routeArea(), 3);
    EXPECT_TRUE(onRoute(3));
    Menu::stageMap = 1;
    enter(2);
    EXPECT_TRUE(onRoute(2));
    for (int a : {1, 5, 6}) {
        enter(a);
        EXPECT_TRUE(onRoute(a)) << a;
    }
}
