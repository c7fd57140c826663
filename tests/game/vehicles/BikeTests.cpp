// The bicycle: mounting and its gates, the eased speeds and the move they give, steering and yaw,
// crashes by tag and speed, the air timer, the shared drive buttons, pause, dismounting, and the
// faults it mends (a parked bicycle throws nobody, statics start afresh, a script zone does not stop
// the ridden bicycle).
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleRig.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/kite/Eixo.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/shared/PlayerMode.h"

using namespace vtest;
using engine::Vector3;

namespace {

constexpr std::uint32_t kBkAct = engine::Animator::hash("BkAct");

}  // namespace

TEST(Bike, MountNeedsTheKiteDownAndTheBicycleAbove21) {
    struct Row {
        int ativo;
        float height;
        bool mounts;
    };
    for (const Row r : {Row{1, 25, false}, Row{0, 21, false}, Row{0, 21.01f, true}}) {
        BikeRig b(r.height);
        b.awake();
        Eixo::ativo = r.ativo;
        b.bike->BikeEntra();
        EXPECT_EQ(MovPlayer::movAct, r.mounts ? PlayerMode::Bike : PlayerMode::OnFoot) << r.ativo << " " << r.height;
        if (!r.mounts) continue;
        EXPECT_EQ(Menu::movOff, ControlsOff::Riding);
        EXPECT_EQ(b.player.fLook.fieldOfView(), 40);
        EXPECT_EQ(b.rb.mass(), 1);
        b.w.steps(19);
        EXPECT_EQ(b.player.figure.transform().parent(), &b.player.av.transform()) << "seated only after 0.4 s";
        b.w.steps(2);
        EXPECT_EQ(b.player.figure.transform().parent(), &b.seat->transform());
    }
}

// The fall guard: exactly 21 keeps riding, below it the rider gets off.
TEST(Bike, FallGuardBelow21Dismounts) {
    BikeRig b(21.5f);
    b.mount();
    b.root.transform().setPosition({0, 21, 0});
    b.w.steps(2);
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::Bike);
    b.root.transform().setPosition({0, 20.99f, 0});
    b.w.steps(1);
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    EXPECT_TRUE(b.player.cctr.enabled());
    EXPECT_EQ(b.player.figure.transform().parent(), &b.player.av.transform());
    EXPECT_EQ(b.player.av.transform().localScale(), (Vector3{0.3f, 0.3f, 0.3f})) << "the scale it had on foot";
}

// Each flag's speed, and the move: one physics step carries the bicycle acel x step along its own
// forward axis.
TEST(Bike, EasedSpeedsAndTheMovePerStep) {
    struct Row {
        const char* what;
        void (Bike::*press)();
        float start, target, rate;
    };
    const Row rows[] = {{"pedal", &Bike::AcelOn, 0, 12, 2}, {"wheelie", &Bike::GrauOn, 12, 8, 4},
                        {"back", &Bike::BackOn, 3, -1.4f, 4}, {"coast", nullptr, 12, 0, 1}};
    for (const Row& r : rows) {
        BikeRig b;
        b.mount();
        b.root.transform().setRotation(engine::Quaternion::Euler(0, 90, 0));
        Bike::acel = r.start;
        if (r.press) (b.bike->*r.press)();
        b.w.seconds(30, kH);
        // 1500 smooth-ease steps: the gap shrinks by 3t^2 - 2t^3 of itself each step (t = rate x step),
        // so coasting is far slower than pedalling up.
        const double keep = std::pow(1.0 - engine::smoothStep01(r.rate * kH), 1500.0);
        EXPECT_NEAR(Bike::acel, r.target + (r.start - r.target) * keep, 0.02f) << r.what;
        const Vector3 before = b.root.transform().position();
        b.w.steps(1);
        const Vector3 moved = b.root.transform().position() - before;
        EXPECT_NEAR(moved.x, Bike::acel * kH, 1e-3f) << r.what;
        EXPECT_NEAR(moved.z, 0, 1e-3f) << r.what;
    }
}

// Pedalling eases up slowly (about a fifth of the way a second); the wheelie angle is drawn again
// every second in [28, 45].
TEST(Bike, PedalRampAndWheelieAngle) {
    BikeRig b;
    b.mount();
    b.bike->AcelOn();
    b.w.seconds(1, kH);
    EXPECT_GT(Bike::acel, 2.3f);
    EXPECT_LT(Bike::acel, 3);
    b.bike->GrauOn();
    EXPECT_FALSE(Bike::goAcel);
    b.w.seconds(1.1f, kH);
    EXPECT_GE(b.bike->wheelieAngle(), 28);
    EXPECT_LE(b.bike->wheelieAngle(), 45);
    EXPECT_NE(b.bike->wheelieAngle(), 45);
    const float pitch = b.bike->rod[3]->localEulerAngles().x;
    EXPECT_GT(pitch, 300);  // the front is up
}

// Steering eases the per-step yaw toward the speed below 2 and toward 2 above, each way; the yaw
// turns the bicycle once per step on the ground.
TEST(Bike, SteeringEasesTheYawByBand) {
    struct Row {
        float speed;
        bool right;
        float target;
    };
    for (const Row r : {Row{1, true, 1}, Row{1, false, -1}, Row{5, true, 2}, Row{5, false, -2}}) {
        BikeRig b;
        b.mount();
        (r.right ? b.bike->RightOn() : b.bike->LeftOn());
        Bike::acel = r.speed;
        b.w.steps(1);
        // The coast eased the speed a little first; the turn follows it.
        EXPECT_NEAR(b.bike->yawStep(), r.target * 2 * kH, 2e-3f) << r.speed << " " << r.right;
        const float yaw = b.root.transform().eulerAngles().y;
        const float step = b.bike->yawStep();
        b.w.steps(1);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, b.root.transform().eulerAngles().y), step, 1e-3f);
    }
}

// Crashes by tag and speed; only a ridden bicycle throws its rider (into the hit-and-respawn
// sequence), and backing up changes nothing.
TEST(Bike, CrashTableByTagAndSpeed) {
    struct Row {
        const char* tag;
        float speed;
        bool ridden, back;
        float after;
        int sparks;
        bool thrown;
    };
    const Row rows[] = {
        {"Cenario", 3.9f, true, false, 0.2f, 0, false}, {"Cenario", 4, true, false, 4, 0, false},
        {"Cenario", 4.1f, true, false, 0.2f, 1, false}, {"Cenario", 5.9f, true, false, 0.2f, 1, true},
        {"Bot", 4.5f, true, false, 3.5f, 1, false},     {"Bot", 5.8f, true, false, 5.8f, 0, false},
        {"Bot", 5.9f, true, false, 5.9f, 0, true},      {"Cenario", 5, true, true, 5, 0, false},
        {"Cenario", 6, false, false, 0.2f, 1, false},
    };
    for (const Row& r : rows) {
        BikeRig b;
        if (r.ridden)
            b.mount();
        else
            b.awake();
        if (r.back) b.bike->BackOn();
        Bike::acel = r.speed;
        b.bike->onTriggerEnter(thing(b.w, "Obstacle", r.tag));
        EXPECT_FLOAT_EQ(Bike::acel, r.after) << r.tag << " " << r.speed;
        EXPECT_EQ(b.sparks, r.sparks) << r.tag << " " << r.speed;
        EXPECT_EQ(Invent::hitCrash, r.thrown ? 1 : 0) << r.tag << " " << r.speed << " ridden " << r.ridden;
        EXPECT_EQ(b.crashFx, r.thrown ? 2 : 0);
        if (r.ridden) {
            EXPECT_EQ(MovPlayer::movAct, r.thrown ? PlayerMode::OnFoot : PlayerMode::Bike);
        }
    }
}

// The air timer: leaving the ground starts it at 0.2; airborne once it passes 1, which drops the
// ground flags (the air-steer ones stay); in the air a press sets its air flag, or none. Leaving one
// street while still on another is no jump.
TEST(Bike, AirTimerAndTheButtonsInTheAir) {
    BikeRig b;
    b.mount();
    engine::Collider& street = thing(b.w, "Street", "Chao");
    engine::Collider& pavement = thing(b.w, "Pavement", "Concreto");
    b.bike->onTriggerEnter(street);
    b.bike->onTriggerEnter(pavement);
    b.bike->onTriggerExit(street);
    EXPECT_EQ(Bike::chaoCheck, 0);
    b.bike->AcelOn();
    b.bike->onTriggerExit(pavement);
    EXPECT_FLOAT_EQ(Bike::chaoCheck, 0.2f);
    b.w.steps(39);
    EXPECT_LT(Bike::chaoCheck, 1);
    EXPECT_TRUE(Bike::goAcel);
    b.w.steps(2);
    EXPECT_GT(Bike::chaoCheck, 1);
    EXPECT_FALSE(Bike::goAcel);
    b.w.steps(1);
    EXPECT_EQ(b.player.anim.getInteger(kBkAct), 2);
    // Pressing in the air: accelerate stays off but still clears back; right steers in the air.
    Bike::goBack = true;
    b.bike->AcelOn();
    EXPECT_FALSE(Bike::goAcel);
    EXPECT_FALSE(Bike::goBack);
    b.bike->RightOn();
    EXPECT_FALSE(Bike::goRight);
    EXPECT_TRUE(Bike::goPeRight);
    b.w.steps(5);
    EXPECT_TRUE(Bike::goPeRight);
    EXPECT_NEAR(b.bike->yawStep(), 0.2f, 0.2f);
    // Back on the ground: the held accelerate does not pedal again by itself.
    b.bike->onTriggerEnter(street);
    b.w.steps(2);
    EXPECT_FALSE(Bike::goAcel);
    EXPECT_EQ(b.player.anim.getInteger(kBkAct), 1);
}

// The shared buttons answer the bicycle only while they show its pictures; riding puts them back.
// A press stands the button at 0.9, a release at 1.
TEST(Bike, SharedButtonsActOnlyWithTheBicyclePictures) {
    BikeRig b;
    b.awake();
    for (std::size_t k = 0; k < 4; ++k) b.buttons.img[k]->setSprite(b.buttons.car[k]);
    b.bike->AcelOn();
    EXPECT_FALSE(Bike::goAcel);
    EXPECT_FALSE(b.buttons.held(0));
    b.bike->BikeEntra();
    b.w.steps(1);
    EXPECT_EQ(b.buttons.img[2]->sprite(), b.buttons.bike[2]);
    b.bike->AcelOn();
    EXPECT_TRUE(Bike::goAcel);
    EXPECT_TRUE(b.buttons.held(0));
    b.bike->AcelOff();
    EXPECT_FALSE(b.buttons.held(0));
}

// Pausing lets go of every flag and button, silences the bicycle and holds its body still.
TEST(Bike, PauseReleasesEverythingAndHoldsTheBody) {
    BikeRig b;
    b.mount();
    b.bike->AcelOn();
    b.bike->LeftOn();
    b.w.steps(5);
    Menu::pause = true;
    b.w.steps(1);
    EXPECT_FALSE(Bike::goAcel || Bike::goLeft);
    EXPECT_FALSE(b.buttons.held(0) || b.buttons.held(3));
    EXPECT_FALSE(b.bike->aud->enabled());
    EXPECT_EQ(b.rb.constraints(), rc::FreezeAll);
    const float z = b.z();
    b.w.steps(10);
    EXPECT_EQ(b.z(), z);
}

// Getting off: the player stands beside, on foot, with the rider back home; the bicycle rolls to a
// stop and shows its parked look.
TEST(Bike, DismountLeavesTheBicycleRollingToAStop) {
    BikeRig b;
    b.mount();
    b.bike->AcelOn();
    b.w.seconds(3, kH);
    b.bike->BikeSai();
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    EXPECT_EQ(Menu::movOff, ControlsOff::On);
    EXPECT_FALSE(Bike::goAcel);
    EXPECT_EQ(b.player.figure.transform().parent(), &b.player.av.transform());
    const float z = b.z();
    b.w.seconds(2, kH);
    EXPECT_GT(b.z(), z + 0.2f);
    EXPECT_LT(Bike::acel, 0.01f);
    EXPECT_EQ(b.rb.mass(), 500);
    EXPECT_TRUE(b.bike->obj[7]->activeSelf());
    EXPECT_FALSE(b.bike->obj[8]->activeSelf());
}

// A new bicycle starts at rest whatever an earlier scene left on the board.
TEST(Bike, StaticsStartAfreshAtCreation) {
    BikeRig b;
    Bike::acel = 7;
    Bike::goAcel = Bike::goPeLeft = true;
    Bike::chaoCheck = 3;
    b.awake();
    EXPECT_EQ(Bike::acel, 0);
    EXPECT_FALSE(Bike::goAcel || Bike::goPeLeft);
    EXPECT_EQ(Bike::chaoCheck, 0);
}

// The script zone switches the parked bicycle off on leaving, never the ridden one; mounting wakes a
// bicycle the zone had switched off.
TEST(Bike, ScriptZoneNeverStopsTheRiddenBicycle) {
    BikeRig b;
    Save& save = b.w.create("Sensor").addComponent<Save>();
    save.mono = {nullptr, nullptr, b.bike, nullptr};
    b.awake();
    engine::Collider& zone = thing(b.w, "BkScriptOn");
    save.onTriggerExit(zone);
    EXPECT_FALSE(b.bike->enabled());
    b.bike->BikeEntra();
    EXPECT_TRUE(b.bike->enabled());
    save.onTriggerExit(zone);
    EXPECT_TRUE(b.bike->enabled());
    b.bike->AcelOn();
    b.w.seconds(1, kH);
    EXPECT_GT(Bike::acel, 1);
}
