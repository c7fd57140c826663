// The vehicles in the real city: a ride on the bicycle from the start (mount, 15 s of pedalling up
// the street, dismount), and a drive with nitro into a tree that throws the driver out into the
// hit-and-respawn sequence, with the car left parked and its windshield cracked.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"

using engine::GameObject;
using engine::Vector3;

namespace {

bool shown(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    return g && g->activeInHierarchy();
}

}  // namespace

TEST(VehicleCity, RideFromTheStartPedalFifteenSecondsAndGetOff) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    GameObject* bike = w.scene().findByName("MyBike");
    GameObject* av = w.scene().findByName("Player");
    ASSERT_TRUE(bike && av);
    const Vector3 scale = av->transform().localScale();
    w.seconds(1);
    // The player starts at the bicycle: its mount button shows.
    ASSERT_TRUE(shown(w, "BikeEnterButton"));
    w.press("BikeEnterButton");
    w.seconds(0.5f);
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::Bike);
    EXPECT_EQ(Menu::movOff, ControlsOff::Riding);
    EXPECT_TRUE(shown(w, "BikeWheelie"));
    EXPECT_TRUE(shown(w, "BikeGetOff"));
    EXPECT_FALSE(shown(w, "CarGetOut"));
    EXPECT_EQ(engine::CameraRigDriver::liveRig()->gameObject().name(), "VehicleRig");
    const Vector3 start = bike->transform().position();
    w.down("DriveAccel");
    w.seconds(15);
    EXPECT_GT(Bike::acel, 11);
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::Bike);
    const Vector3 now = bike->transform().position();
    EXPECT_GT(Vector3::Distance(now, start), 100);
    EXPECT_NEAR(now.y, start.y, 0.1f) << "it stays on the street";
    EXPECT_LT(Vector3::Distance(av->transform().position(), now), 1.5f) << "the rider rides along";
    w.up("DriveAccel");
    w.press("BikeGetOff");
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    EXPECT_EQ(av->transform().localScale(), scale) << "the player keeps its size";
    w.seconds(2);
    EXPECT_LT(Bike::acel, 0.1f);
    EXPECT_FALSE(shown(w, "HudBike"));
    EXPECT_TRUE(shown(w, "BikeParked"));
    EXPECT_EQ(engine::CameraRigDriver::liveRig()->gameObject().name(), "FootRig");
}

TEST(VehicleCity, NitroIntoATreeThrowsTheDriverOut) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    GameObject* car = w.scene().findByName("MyCar");
    GameObject* av = w.scene().findByName("Player");
    GameObject* door = w.scene().findByName("CarExitDoor");
    ASSERT_TRUE(car && av && door);
    const Vector3 scale = av->transform().localScale();
    // A tree of the city, and the car put 25 units south of it, facing it.
    GameObject* tree = nullptr;
    for (const auto& o : w.scene().objects())
        if (o->compareTag(engine::Tag("Cenario")) && o->getComponent<engine::BoxCollider>()) {
            tree = o.get();
            break;
        }
    ASSERT_TRUE(tree);
    const Vector3 t = tree->transform().position();
    car->transform().setPositionAndRotation({t.x, 21.75f, t.z - 25}, engine::Quaternion::identity());
    w.seconds(1);
    // The player walks up to the door; the enter button shows.
    av->transform().setPosition(door->transform().position());
    w.seconds(0.3f);
    ASSERT_TRUE(shown(w, "CarEnterButton"));
    w.press("CarEnterButton");
    w.seconds(0.5f);
    ASSERT_EQ(MovPlayer::movAct, PlayerMode::Car);
    EXPECT_TRUE(shown(w, "CarGetOut"));
    EXPECT_FALSE(shown(w, "BikeWheelie"));
    w.down("DriveAccel");
    w.press("CarNitro");
    EXPECT_EQ(Car::nitro, 1);
    EXPECT_EQ(Car::stockNitro, 7);
    for (int i = 0; i < 600 && MovPlayer::movAct == PlayerMode::Car; ++i) w.steps(1);
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    w.steps(2);
    EXPECT_EQ(MovPlayer::hitTip, 2) << "the hit-and-respawn sequence runs";
    EXPECT_EQ(av->transform().localScale(), scale) << "the player keeps its size";
    EXPECT_EQ(Invent::hitCrash, 0);
    EXPECT_NEAR(Vector3::Distance(car->transform().position(), t), 3.5f, 2.5f);
    EXPECT_NE(w.scene().findByName("CarWindshield")->getComponent<engine::Renderer>()->material()->name().find("Cracked"),
              std::string::npos);
    w.seconds(10);  // 6.8 s of game time, 1.5 s of it at 0.4
    EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    EXPECT_EQ(MovPlayer::hitTip, 0);
    EXPECT_EQ(Menu::movOff, ControlsOff::On);
    EXPECT_EQ(Car::nitro, 0) << "a charge burning when the driver leaves is lost";
    EXPECT_LT(Car::acel, 0.1f);
    EXPECT_EQ(av->transform().localScale(), scale) << "the respawn keeps the player's size";
}

// The enter buttons share the bottom-right corner with the kite controls: a kite launched beside the
// bicycle takes them away, and they come back once the kite is home with the player still there.
TEST(VehicleCity, EnterButtonsLeaveWhileTheKiteFlies) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1);
    ASSERT_TRUE(shown(w, "BikeEnterButton"));
    w.press("@MovPlayer::InventOn");
    w.seconds(0.3f);
    w.press("@Invent::InvReady");
    w.seconds(1);
    ASSERT_EQ(MovPlayer::movAct, PlayerMode::Kite);
    EXPECT_FALSE(shown(w, "BikeEnterButton"));
    EXPECT_FALSE(shown(w, "CarEnterButton"));
    w.down("@Eixo::vemOn");
    for (int i = 0; i < 60 * 15 && MovPlayer::movAct != PlayerMode::OnFoot; ++i) w.steps(1);
    ASSERT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    w.seconds(0.2f);
    EXPECT_TRUE(shown(w, "BikeEnterButton"));
}
