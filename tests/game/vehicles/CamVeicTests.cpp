// The vehicle camera: the switch between manual look and auto-follow, the manual pitch window, the
// bicycle's follow targets by speed and its field of view, the car's anchor, the probe's pull-in, and
// the nitro shake.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/CamVeic.h"
#include "game/vehicles/Car.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kH = 0.02f;

struct CamRig {
    TestWorld w;
    CamVeic* cv = nullptr;
    engine::Camera* cam = nullptr;
    engine::PostEffect* post = nullptr;
    engine::ui::RectTransform* knob = nullptr;
    engine::Animator* anim = nullptr;
    GameObject *camera = nullptr, *follow = nullptr, *bikeLook = nullptr, *carLook = nullptr;
    engine::Transform *boom = nullptr, *pitch = nullptr, *arm = nullptr, *bikeAnchor = nullptr, *carAnchor = nullptr;

    CamRig() {
        GameObject& bike = w.create("Bike");
        bike.transform().setPosition({0, 21.5f, 0});
        bikeAnchor = &w.create("BikeAnchor", &bike).transform();
        bikeAnchor->setLocalPosition({0.4f, 0.8f, -0.5f});
        GameObject& car = w.create("Car");
        car.transform().setPositionAndRotation({50, 21.75f, 0}, engine::Quaternion::Euler(0, 90, 0));
        carAnchor = &w.create("CarAnchor", &car).transform();
        carAnchor->setLocalPosition({0, 2.2f, -5});
        GameObject& b = w.create("Boom");
        boom = &b.transform();
        GameObject& yaw = w.create("Yaw", &b);
        pitch = &w.create("Pitch", &yaw).transform();
        arm = &w.create("Arm", &pitch->gameObject()).transform();
        follow = &w.create("Follow", &arm->gameObject());
        bikeLook = &w.create("BikeLook", &arm->gameObject());
        carLook = &w.create("CarLook", &arm->gameObject());
        camera = &w.create("Camera", follow);
        cam = &camera->addComponent<engine::Camera>();
        cam->setEnabled(false);
        cam->setFieldOfView(60);
        post = &camera->addComponent<engine::PostEffect>();
        GameObject& probe = w.create("Probe", &b);
        cv = &probe.addComponent<CamVeic>();
        GameObject& k = w.create("Knob");
        knob = &engine::ui::ensureRectTransform(k);
        GameObject& rider = w.create("Rider");
        anim = &rider.addComponent<engine::Animator>();
        anim->addState(0, "Idle");
        anim->addState(0, "BikeViraD", {engine::AnimCondition::gt("BkDir", 0.3f)});
        for (int l = 1; l <= 3; ++l) anim->addLayer("L", 0);
        anim->addState(3, "Fora");
        anim->addState(3, "Tras", {engine::AnimCondition::eq("Pedala", 4)});
        CamVeic& c = *cv;
        c.cam = cam;
        c.posP = post;
        c.camTroca = {nullptr, &w.create("Mark")};
        c.camTroca[1]->setActive(false);
        c.camGo = {camera, follow, bikeLook, carLook};
        c.camB = boom;
        c.camT = arm;
        c.mouseH = &yaw.transform();
        c.mouseV = pitch;
        c.joy = knob;
        c.tgt = {&bike.transform(), bikeAnchor, &car.transform(), carAnchor};
        c.anim = anim;
        c.colT = &probe.transform();
        c.ng = &w.create("Flames").transform();
        w.awake();
        w.steps(1);  // a step on foot: following, as the camera is whenever the player gets on
    }
    void push(float x, float y) { knob->setLocalPosition({x, y, 0}); }
};

}  // namespace

// Off centre the stick takes over at once; centred it hands back to the follow only after more than
// 2 s (100 steps are still manual, the 101st follows); TrocaCam hands back at once. Leaving the
// vehicles resets the knob and follows.
TEST(CamVeic, ManualLookAndTheSwitchBackAfterTwoSeconds) {
    CamRig r;
    MovPlayer::movAct = PlayerMode::Bike;
    r.push(20, 0);
    r.w.steps(1);
    EXPECT_FALSE(r.cv->following());
    EXPECT_EQ(r.camera->transform().parent(), &r.bikeLook->transform());
    r.push(0, 0);
    r.w.steps(100);
    EXPECT_FALSE(r.cv->following());
    r.w.steps(1);
    EXPECT_TRUE(r.cv->following());
    EXPECT_EQ(r.camera->transform().parent(), &r.follow->transform());

    MovPlayer::movAct = PlayerMode::Car;
    r.push(0, 30);
    r.w.steps(1);
    EXPECT_EQ(r.camera->transform().parent(), &r.carLook->transform());
    r.cv->TrocaCam();
    EXPECT_TRUE(r.cv->following());
    EXPECT_TRUE(r.cv->camTroca[1]->activeSelf());
    MovPlayer::movAct = PlayerMode::OnFoot;
    r.w.steps(1);
    EXPECT_EQ(r.knob->localPosition(), Vector3{});
    EXPECT_EQ(r.camera->transform().parent(), &r.follow->transform());
}

// The stick turns at the knob offset times the last manual frame's length (the first frame turns
// nothing); the pitch turns only inside its window and eases back from outside it.
TEST(CamVeic, ManualYawAndThePitchWindow) {
    CamRig r;
    MovPlayer::movAct = PlayerMode::Bike;
    engine::Transform& yaw = *r.cv->mouseH;
    r.push(30, 0);
    r.w.frames(1, 0.02f);
    EXPECT_NEAR(yaw.localEulerAngles().y, 0, 1e-3f) << "the first manual frame does not turn";
    r.w.frames(1, 0.02f);
    EXPECT_NEAR(yaw.localEulerAngles().y, 30 * 0.02f, 1e-3f);
    struct Row {
        float pitch, toward;
    };
    for (const Row p : {Row{46, 28}, Row{279, 281}}) {
        r.pitch->setLocalEulerAngles({p.pitch, 0, 0});
        r.push(0, 50);
        r.w.frames(1, 0.02f);
        const float moved = engine::Mathf::DeltaAngle(p.pitch, r.pitch->localEulerAngles().x);
        EXPECT_NEAR(moved, engine::Mathf::DeltaAngle(p.pitch, p.toward) * 4 * 0.02f, 0.05f) << p.pitch;
    }
    r.pitch->setLocalEulerAngles({10, 0, 0});
    r.push(0, 50);
    r.w.frames(1, 0.02f);
    EXPECT_NEAR(r.pitch->localEulerAngles().x, 9, 1e-2f) << "pushing up raises the view";
}

// Bicycle follow: pitched down and raised above a speed of 4, level below, unchanged at exactly 4;
// the field of view widens to 80 in the air and comes back to 60, but 60.005 is left alone.
TEST(CamVeic, BikeFollowTargetsAndFieldOfView) {
    CamRig r;
    MovPlayer::movAct = PlayerMode::Bike;
    struct Row {
        float speed;
        bool grau;
        float quaX, vecY;
    };
    for (const Row s : {Row{5, false, 18, 0.9f}, Row{4, false, 18, 0.9f}, Row{3.9f, false, 0, 0}, Row{4, false, 0, 0},
                        Row{4.1f, true, 16, 0.6f}}) {
        Bike::acel = s.speed;
        Bike::goGrau = s.grau;
        r.w.steps(1);
        EXPECT_EQ(r.cv->pitchTarget(), s.quaX) << s.speed;
        EXPECT_EQ(r.cv->heightTarget(), s.vecY) << s.speed;
    }
    Bike::chaoCheck = 1.2f;
    r.w.seconds(2, kH);
    EXPECT_NEAR(r.cam->fieldOfView(), 80, 0.1f);
    Bike::chaoCheck = 0;
    r.w.seconds(2, kH);
    EXPECT_NEAR(r.cam->fieldOfView(), 60, 0.02f);
    r.cam->setFieldOfView(60.005f);
    r.w.steps(1);
    EXPECT_EQ(r.cam->fieldOfView(), 60.005f);
    // The boom follows the anchor; backing up pulls the anchor close behind at once.
    EXPECT_LT(Vector3::Distance(r.boom->position(), r.bikeAnchor->position()), 0.05f);
    r.anim->setInteger("Pedala", 4);
    r.w.frames(1);
    r.w.steps(1);
    EXPECT_EQ(r.bikeAnchor->localPosition(), (Vector3{0.2f, 0.7f, -1}));
}

// Car follow: the anchor rises at speed, drops for a moment after running into something, and sits
// still at exactly 4; nitro shakes it on even clock seconds only, and the shakes keep changing the
// offsets into the odd second.
TEST(CamVeic, CarAnchorAndTheNitroShake) {
    CamRig r;
    MovPlayer::movAct = PlayerMode::Car;
    Car::acel = 4;
    r.w.steps(5);
    EXPECT_EQ(r.carAnchor->localPosition(), (Vector3{0, 2.2f, -5}));
    Car::acel = 12;
    r.w.steps(1);
    EXPECT_NEAR(r.carAnchor->localPosition().y, 2.2f + 0.2f * kH, 1e-4f);
    Car::atropelou = 1;
    const float y = r.carAnchor->localPosition().y;
    r.w.steps(1);
    EXPECT_NEAR(r.carAnchor->localPosition().y, y + (1.8f - y) * 8 * kH, 1e-4f);
    Car::atropelou = 0;

    Car::nitro = 1;
    Menu::clockS = 3;
    r.w.seconds(1, kH);
    EXPECT_EQ(r.cv->shake().x, 0) << "no shake starts on an odd second";
    EXPECT_EQ(r.cv->runningSequences(), 0u);
    Menu::clockS = 4;
    r.w.seconds(0.5f, kH);
    const engine::Vector2 a = r.cv->shake();
    EXPECT_GE(a.x, -2);
    EXPECT_LE(a.x, 2);
    EXPECT_GE(a.y, 1.8f);
    EXPECT_LE(a.y, 3.2f);
    Menu::clockS = 5;
    r.w.seconds(0.5f, kH);
    EXPECT_NE(r.cv->shake().x, a.x) << "the last even second's shakes run on";
    r.w.seconds(2, kH);
    EXPECT_EQ(r.cv->runningSequences(), 0u);
    EXPECT_TRUE(r.post->blur());
}

// The probe pulls the camera in on scenery or a hazard by tag, or a pedestrian trigger by name, even
// while paused; the pull-in plays at the next vehicle step and lasts about 0.8 s.
TEST(CamVeic, ProbePullInByTagAndName) {
    struct Row {
        const char* name;
        const char* tag;
        bool pulls;
    };
    for (const Row p : {Row{"Tree", "Cenario", true}, Row{"Pit", "Finish", true}, Row{"Finish", nullptr, false},
                        Row{"NpcTrig", nullptr, true}, Row{"Wall", "Concreto", false}}) {
        CamRig r;
        GameObject& g = r.w.create(p.name);
        if (p.tag) g.setTag(engine::Tag(p.tag));
        auto& col = g.addComponent<engine::BoxCollider>();
        Menu::pause = true;
        r.cv->onTriggerEnter(col);
        EXPECT_EQ(r.cv->pullIn(), p.pulls ? 0.2f : 0.0f) << p.name;
        Menu::pause = false;
        if (!p.pulls) continue;
        MovPlayer::movAct = PlayerMode::Car;
        Car::acel = 12;
        r.w.steps(1);
        EXPECT_EQ(r.carAnchor->localPosition(), (Vector3{0, 2, 0}));
        r.w.steps(39);
        EXPECT_GT(r.cv->pullIn(), 0.9f);
        r.w.steps(2);
        EXPECT_EQ(r.cv->pullIn(), 0);
    }
}
