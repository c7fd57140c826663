// The car: entering and its gates, the speeds straight, turning, with nitro and in reverse, the
// nitro charge, steering against back, the exits, impacts by tag and speed, traffic trouble, the
// field-of-view rules, the side landing, and the tyres and the visibility obstacle.
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleRig.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/kite/Eixo.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Pneu.h"
#include "game/vehicles/VisibleCar.h"

using namespace vtest;
using engine::Vector3;

namespace {

// Holds a transform rolled onto its side, after the car's own step.
class Tumbler : public engine::Behaviour {
public:
    engine::Transform* t = nullptr;
    void fixedUpdate() override {
        if (t) t->setRotation(engine::Quaternion::Euler(0, 0, 90));
    }
};

}  // namespace

TEST(Car, EnterNeedsTheKiteDownAndTheCarAbove20Point2) {
    struct Row {
        int ativo;
        float height;
        bool enters;
    };
    for (const Row r : {Row{1, 25, false}, Row{0, 20.2f, false}, Row{0, 20.21f, true}}) {
        CarRig c(r.height);
        c.awake();
        Eixo::ativo = r.ativo;
        // A throttle left set while the bicycle held the shared buttons does not drive the car off.
        Car::goAcel = true;
        Invent::hitCrash = 1;
        c.rb.setDrag(10);
        c.car->CarEntra();
        EXPECT_EQ(MovPlayer::movAct, r.enters ? PlayerMode::Car : PlayerMode::OnFoot) << r.height;
        if (!r.enters) continue;
        EXPECT_FALSE(Car::goAcel);
        EXPECT_EQ(Invent::hitCrash, 0);
        EXPECT_EQ(c.rb.drag(), 0);
        EXPECT_FALSE(c.player.anim.enabled());
        EXPECT_EQ(c.cam->cullingMask(), 0x00ffffffu);
        c.w.steps(21);
        EXPECT_EQ(c.player.figure.transform().parent(), &c.car->obj[2]->transform());
    }
}

// Straight throttle toward 20, 30 with a charge burning, -4 in reverse; a turning car settles at the
// cap of the band it is in; one step moves it acel x step forward.
TEST(Car, SpeedsStraightWithNitroReversingAndTurning) {
    struct Row {
        const char* what;
        bool nitro, back, turn;
        float start, target, rate;
    };
    const Row rows[] = {
        {"straight", false, false, false, 0, 20, 1.4f}, {"nitro", true, false, false, 0, 30, 2},
        {"reverse", false, true, false, 0, -4, 4},      {"turn 12.5", false, false, true, 12.5f, 12, 0.8f},
        {"turn 11", false, false, true, 11, 10, 1},     {"turn 9", false, false, true, 9, 8, 1.2f},
        {"turn 5", false, false, true, 5, 7.8f, 2},
    };
    for (const Row& r : rows) {
        CarRig c;
        c.enter();
        Car::acel = r.start;
        if (r.back) c.car->BackOn();
        if (!r.back) c.car->AcelOn();
        if (r.turn) c.car->RightOn();
        if (r.nitro) c.car->NitroOn();
        c.w.seconds(19.9f, kH);
        // 995 smooth-ease steps (a charge lasts 20 s of throttle, so the car never quite makes 30).
        const double keep = std::pow(1.0 - engine::smoothStep01(r.rate * kH), 995.0);
        EXPECT_NEAR(Car::acel, r.target + (r.start - r.target) * keep, 0.05f) << r.what;
        if (r.turn) continue;
        const Vector3 before = c.root.transform().position();
        c.w.steps(1);
        EXPECT_NEAR((c.root.transform().position() - before).z, Car::acel * kH, 2e-3f) << r.what;
    }
}

// A charge burns 20 s of throttle; released, the bar drains 0.1 a second and the charge ends at the
// bottom; a new press spends another charge and fills the bar again; with none left nothing happens.
TEST(Car, NitroBurnDrainAndStock) {
    CarRig c;
    c.enter();
    EXPECT_EQ(Car::stockNitro, 8);
    c.car->AcelOn();
    c.car->NitroOn();
    EXPECT_EQ(Car::stockNitro, 7);
    c.w.seconds(19.8f, kH);
    EXPECT_EQ(Car::nitro, 1);
    EXPECT_TRUE(c.car->nitroPack[1]->activeSelf());
    c.w.seconds(0.4f, kH);
    EXPECT_EQ(Car::nitro, 0);
    EXPECT_TRUE(c.car->nitroPack[0]->activeSelf());

    c.car->NitroOn();
    c.w.seconds(2, kH);
    const float gas = c.car->gasLeft();
    c.car->AcelOff();
    c.w.seconds(1, kH);
    EXPECT_NEAR(c.car->barGas->fillAmount(), gas - 0.1f, 0.01f);
    EXPECT_EQ(c.car->gasLeft(), gas) << "released, the gas itself is kept";
    c.car->NitroOn();
    EXPECT_EQ(c.car->barGas->fillAmount(), 1);
    EXPECT_EQ(Car::stockNitro, 5);
    c.w.seconds(10.5f, kH);
    EXPECT_EQ(Car::nitro, 0);
    Car::stockNitro = 0;
    c.car->NitroOn();
    EXPECT_EQ(Car::nitro, 0);
}

// Back cancels a right turn and keeps a left one.
TEST(Car, BackCancelsRightButNotLeft) {
    CarRig c;
    c.enter();
    c.car->RightOn();
    c.car->BackOn();
    EXPECT_FALSE(Car::goRight);
    c.car->LeftOn();
    c.car->BackOn();
    EXPECT_TRUE(Car::goLeft);
    EXPECT_TRUE(Car::goBack);
}

// Leaving: below 1.4 either way at once, from 1.4 on after braking for 2 s.
TEST(Car, ExitAtOnceBelow1Point4ElseAfterBraking) {
    for (float speed : {1.39f, -1.39f, 1.4f, -1.4f}) {
        CarRig c;
        c.enter();
        Car::acel = speed;
        c.car->CarSai();
        const bool atOnce = std::fabs(speed) < 1.4f;
        EXPECT_EQ(MovPlayer::movAct, atOnce ? PlayerMode::OnFoot : PlayerMode::Car) << speed;
        if (atOnce) {
            EXPECT_NEAR(c.player.av.transform().position().x, -2, 1e-3f);
            EXPECT_TRUE(c.player.anim.enabled());
            EXPECT_EQ(c.cam->cullingMask(), 0xffffffffu);
            continue;
        }
        EXPECT_TRUE(c.car->braking());
        EXPECT_FALSE(c.car->obj[6]->activeSelf());
        c.w.seconds(1.9f, kH);
        EXPECT_EQ(MovPlayer::movAct, PlayerMode::Car);
        c.w.seconds(0.2f, kH);
        EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    }
}

// Impacts by tag or name and speed: scenery (and the clone car, the shop zone), a hazard, a traffic
// car's front, and running over a bot or a pedestrian.
TEST(Car, ImpactTable) {
    struct Row {
        const char* name;
        const char* tag;
        float speed;
        float after;
        int hits, crashes;
        bool thrown;
    };
    const Row rows[] = {
        {"Tree", "Cenario", 1, 0.6f, 0, 0, false},     {"Tree", "Cenario", 2, 2, 0, 0, false},
        {"Tree", "Cenario", 5, 3, 1, 0, false},        {"Tree", "Cenario", 10, 10, 0, 0, false},
        {"Tree", "Cenario", 10.5f, 2.5f, 0, 2, true},  {"MyCarClone", nullptr, 5, 3, 1, 0, false},
        {"AreaBuy", nullptr, 5, 3, 1, 0, false},       {"Pit", "Finish", 5, 3, 1, 0, false},
        {"HitCarF", nullptr, 9, 8, 1, 0, false},       {"HitCarF", nullptr, 9.5f, 8.5f, 1, 1, true},
        {"NpcTrig", nullptr, 1, 0.8f, 1, 0, false},    {"Flyer", "Bot", 6, 5.6f, 1, 0, false},
    };
    for (const Row& r : rows) {
        CarRig c;
        c.enter();
        Car::acel = r.speed;
        c.car->onTriggerEnter(thing(c.w, r.name, r.tag));
        EXPECT_FLOAT_EQ(Car::acel, r.after) << r.name << " " << r.speed;
        EXPECT_EQ(c.hitFx, r.hits) << r.name << " " << r.speed;
        EXPECT_EQ(c.crashFx, r.crashes) << r.name << " " << r.speed;
        EXPECT_EQ(c.exitFx, r.thrown ? 1 : 0) << r.name << " " << r.speed;
        EXPECT_EQ(Invent::hitCrash, r.thrown ? 1 : 0) << r.name << " " << r.speed;
        EXPECT_EQ(MovPlayer::movAct, r.thrown ? PlayerMode::OnFoot : PlayerMode::Car) << r.name << " " << r.speed;
        if (r.thrown) {
            EXPECT_NEAR(c.player.av.transform().position().x, -4, 1e-3f) << "the crash exit";
            EXPECT_EQ(c.windshield->material(), c.car->texVidro);
        }
        const bool runOver = std::string(r.name) == "HitCarF" || std::string(r.name) == "NpcTrig" || std::string(r.name) == "Flyer";
        EXPECT_EQ(Car::atropelou, runOver ? 1 : 0) << r.name;
    }
}

// A traffic car's front throwing the driver out sets colCarOut; the ejection's own crash-out returns
// the car and clears it 6.8 s later, with no traffic body ever touching the car.
TEST(Car, TrafficEjectionReturnsTheCarAndClearsTheFlag) {
    CarRig c;
    Car::colCarOut = 1;
    c.enter();
    EXPECT_EQ(Car::colCarOut, 0) << "a new car starts clear";
    Car::acel = 12;
    c.car->onTriggerEnter(thing(c.w, "HitCarF"));
    EXPECT_EQ(Car::colCarOut, 1);
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    c.w.seconds(0.5f, kH);
    EXPECT_EQ(Car::atropelou, 0);
    c.w.seconds(6.4f, kH);
    EXPECT_EQ(Car::colCarOut, 0);
    EXPECT_EQ(c.root.transform().position(), c.car->outPos);
}

// Traffic pushing the parked car stands it up at 33.4; eleven contacts within one span put it back at
// its return place and brake it with drag 10, which the next entry takes off again.
TEST(Car, TrafficContactsStandTheParkedCarUpAndReturnIt) {
    CarRig c;
    c.awake();
    c.root.transform().setRotation(engine::Quaternion::Euler(0, 30, 70));
    c.w.steps(1);
    engine::Collision hit;
    hit.collider = c.car->ai[2];
    c.car->onCollisionEnter(hit);
    EXPECT_NEAR(c.root.transform().position().y, 33.4f, 1e-3f);
    EXPECT_NEAR(c.root.transform().eulerAngles().z, 0, 1e-2f);
    EXPECT_NEAR(c.root.transform().eulerAngles().y, 30, 1e-2f);
    for (int k = 0; k < 10; ++k) c.car->onCollisionEnter(hit);
    c.w.seconds(0.5f, kH);
    EXPECT_EQ(c.root.transform().position(), c.car->outPos);
    EXPECT_EQ(c.rb.drag(), 10);
    EXPECT_EQ(c.car->trafficHits(), 0);
    engine::Collision other;
    other.collider = &thing(c.w, "Lamp");
    c.car->onCollisionEnter(other);
    EXPECT_EQ(c.car->trafficHits(), 0) << "only the four traffic bodies count";
}

// A held accelerate button throttles again on landing, in the car only; the flags drop in the air.
TEST(Car, LandingRearmsTheHeldThrottleInTheCarOnly) {
    {
        CarRig c;
        c.enter();
        engine::Collider& street = thing(c.w, "Street", "Chao");
        c.car->AcelOn();
        c.car->onTriggerEnter(street);
        c.car->onTriggerExit(street);
        c.w.seconds(0.7f, kH);
        EXPECT_FALSE(Car::goAcel) << "airborne after 0.6 s";
        c.car->onTriggerEnter(street);
        EXPECT_TRUE(Car::goAcel);
    }
    // Riding the bicycle with its pictures on the same held button: a landing re-arms nothing.
    CarRig d;
    d.awake();
    MovPlayer::movAct = PlayerMode::Bike;
    d.buttons.btn[0]->setLocalScale({0.9f, 0.9f, 0});
    d.car->onTriggerEnter(thing(d.w, "Street", "Chao"));
    EXPECT_FALSE(Car::goAcel);
}

// Landing on its side puts the driver out; near level the ground-contact object shows, tipped past
// 20 degrees it hides.
TEST(Car, SideLandingPutsTheDriverOut) {
    CarRig c;
    c.enter();
    engine::Collider& street = thing(c.w, "Street", "Chao");
    c.car->onTriggerEnter(street);
    c.root.transform().setRotation(engine::Quaternion::Euler(0, 0, 25));
    c.w.steps(1);
    EXPECT_FALSE(c.car->obj[3]->activeSelf());
    c.root.transform().setRotation(engine::Quaternion::Euler(0, 0, 10));
    c.w.steps(1);
    EXPECT_TRUE(c.car->obj[3]->activeSelf());
    // Something keeps it rolled over (the car rights itself in the air otherwise).
    c.w.create("Tumbler").addComponent<Tumbler>().t = &c.root.transform();
    c.w.awake();
    c.car->onTriggerExit(street);
    c.w.steps(2);
    EXPECT_EQ(c.car->deLado, 1);
    c.w.seconds(0.5f, kH);
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::Car);
    c.w.seconds(0.2f, kH);
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
}

// The parked car holds the vehicle camera at 60, except while the bicycle's camera owns it.
TEST(Car, ParkedCarLeavesTheFieldOfViewToTheBicycle) {
    for (int mode : {PlayerMode::OnFoot, PlayerMode::Bike}) {
        CarRig c;
        c.awake();
        c.cam->setFieldOfView(80);
        MovPlayer::movAct = mode;
        c.w.steps(1);
        EXPECT_EQ(c.cam->fieldOfView(), mode == PlayerMode::Bike ? 80 : 60) << mode;
    }
}

// The ridden car keeps running when its script zone is left; a car entered outside any zone runs.
TEST(Car, ScriptZoneNeverStopsTheDrivenCar) {
    CarRig c;
    Save& save = c.w.create("Sensor").addComponent<Save>();
    save.mono = {nullptr, nullptr, nullptr, c.car};
    c.awake();
    c.car->setEnabled(false);
    c.car->CarEntra();
    EXPECT_TRUE(c.car->enabled());
    save.onTriggerExit(thing(c.w, "CarScriptOn"));
    EXPECT_TRUE(c.car->enabled());
    c.w.steps(1);
    c.car->AcelOn();
    c.w.seconds(1, kH);
    EXPECT_GT(Car::acel, 1);
}

// The tyres: dust and the surface's sound on earth and hard ground, a splash on water; the source
// switches off 2 s later once silent.
TEST(Car, TyreContactBySurface) {
    struct Row {
        const char* tag;
        int dust, splash;
        const char* clip;
    };
    const Row rows[] = {{"Chao", 1, 0, "Earth"}, {"Concreto", 1, 0, "Hard"}, {"Madeira", 1, 0, "Hard"},
                        {"Cenario", 1, 0, "Hard"}, {"Agua", 0, 1, "Water"}, {"Finish", 0, 0, nullptr}};
    for (const Row& r : rows) {
        TestWorld w;
        GameObject& t = w.create("Tyre");
        auto& p = t.addComponent<Pneu>();
        int dust = 0, splash = 0;
        p.roda = &t.transform();
        p.fx = {counted("Dust", dust), counted("Splash", splash)};
        p.aud = &t.addComponent<engine::AudioSource>();
        p.aud->setEnabled(false);
        p.som = {engine::AudioClip::make("Earth", 0.3f), engine::AudioClip::make("Hard", 0.3f), engine::AudioClip::make("Water", 0.3f)};
        w.awake();
        p.onTriggerEnter(thing(w, "Surface", r.tag));
        EXPECT_EQ(dust, r.dust) << r.tag;
        EXPECT_EQ(splash, r.splash) << r.tag;
        if (!r.clip) {
            EXPECT_FALSE(p.aud->enabled());
            continue;
        }
        EXPECT_TRUE(p.aud->isPlaying()) << r.tag;
        EXPECT_EQ(p.aud->clip()->name(), r.clip);
        w.seconds(2.1f);
        EXPECT_FALSE(p.aud->enabled()) << r.tag;
    }
}

// The car is an obstacle to the pedestrians only while a camera sees it.
TEST(Car, VisibleCarIsAnObstacleOnlyOnScreen) {
    TestWorld w;
    GameObject& camGo = w.create("Cam");
    camGo.setTag(engine::Tag("MainCamera"));
    camGo.addComponent<engine::Camera>();
    GameObject& body = w.create("CarBody");
    body.transform().setPosition({0, 0, 10});
    body.addComponent<engine::MeshRenderer>();
    auto& obst = body.addComponent<engine::NavMeshObstacle>();
    obst.setEnabled(false);
    body.addComponent<VisibleCar>().obst = &obst;
    w.awake();
    w.frames(2);
    EXPECT_TRUE(obst.enabled());
    body.transform().setPosition({0, 0, -10});
    w.frames(2);
    EXPECT_FALSE(obst.enabled());
}
