// The parked cars and the car-look swap: each area's layout of the six map cars on both maps (map 2
// differs in areas 1 and 2), a layout applied once per area change, the player's car sent home only
// while not in use, the doors only on foot, the swap and the swap back with their poses and looks, a
// door touched during a running swap, and the respawn trigger in any player mode.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Respveic.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The component with every scene reference it works on: the player's car and bicycle, six map cars,
// the clone with its three parts, spots in every area, and named looks on every material.
struct ParkRig {
    TestWorld w;
    Respveic* rv = nullptr;
    GameObject* myCar = nullptr;
    GameObject* bike = nullptr;
    GameObject* clone = nullptr;
    std::array<GameObject*, 7> car{};
    engine::BoxCollider* cloneBox = nullptr;
    engine::Behaviour* inUse = nullptr;
    engine::MeshRenderer* glass = nullptr;
    engine::MaterialRef clear = engine::Material::create("Clear");

    explicit ParkRig(int map = 1, int area = 0) {
        Menu::stageMap = map;
        Save::playerArea = area;
        GameObject& me = w.create("Me");
        rv = &me.addComponent<Respveic>();
        rv->spawCar = {10, 21.75f, 10};
        rv->spawClone = {64, 4, 64};
        myCar = &w.create("MyCar");
        myCar->transform().setPositionAndRotation({300, 21.75f, 300}, Quaternion::Euler(0, 33, 0));
        inUse = &myCar->addComponent<engine::Behaviour>();
        rv->carMono = inUse;
        glass = &w.create("Windshield", myCar).addComponent<engine::MeshRenderer>();
        glass->setMaterial(engine::Material::create("Cracked"));
        rv->vidro = glass;
        rv->texVidro = clear;
        bike = &w.create("MyBike");
        rv->bike = {bike};
        for (int n = 0; n <= 12; ++n) {
            GameObject& b = w.create("BikeSpot" + two(n));
            b.transform().setPositionAndRotation({5.0f * static_cast<float>(n), 21.5f, -50}, Quaternion::Euler(0, 7.0f * static_cast<float>(n), 0));
            rv->mybkResp.push_back(&b.transform());
        }
        rv->car.push_back(myCar);
        rv->mapcarMat.assign(27, nullptr);
        rv->placaMat.push_back(named("MyPlate"));
        for (int i = 0; i < 3; ++i) rv->mycarMat[static_cast<std::size_t>(i)] = named("MyPaint" + std::to_string(i));
        for (int k = 1; k <= 6; ++k) {
            GameObject& c = w.create("MapCar" + two(k));
            c.setActive(false);
            car[static_cast<std::size_t>(k)] = &c;
            rv->car.push_back(&c);
            for (int i = 0; i < 3; ++i) rv->mapcarMat[static_cast<std::size_t>(k + 10 * i)] = named("Map" + std::to_string(k) + "Paint" + std::to_string(i));
            rv->placaMat.push_back(named("Map" + std::to_string(k) + "Plate"));
        }
        for (int n = 1; n <= 12; ++n) {
            auto& list = rv->area[static_cast<std::size_t>(n)];
            list.push_back(nullptr);
            for (int k = 1; k <= 6; ++k) {
                GameObject& s = w.create("Spot" + two(n) + "_" + std::to_string(k));
                s.transform().setPositionAndRotation(spot(n, k), Quaternion::Euler(0, 90.0f * static_cast<float>(k % 4), 0));
                list.push_back(&s.transform());
            }
        }
        clone = &w.create("CarClone");
        clone->setActive(false);
        rv->carClone = clone;
        for (int i = 0; i < 3; ++i) rv->cloneMat[static_cast<std::size_t>(i)] = named("ClonePaint" + std::to_string(i));
        rv->placaClone = named("ClonePlate");
        for (int i = 0; i < 4; ++i) rv->saveMat[static_cast<std::size_t>(i)] = named("Held" + std::to_string(i));
        GameObject& body = w.create("MyCarClone", clone);
        cloneBox = &body.addComponent<engine::BoxCollider>();
        cloneBox->setEnabled(false);
        GameObject& door = w.create("CloneCarDoor", clone);
        door.setActive(false);
        GameObject& enter = w.create("CloneCarEnter", &door);
        rv->cols = {&body, &door, &enter};
        rv->lastPos = {&w.create("Pose0").transform(), &w.create("Pose1").transform()};
        rv->respTrig = &w.create("RespTrigRest").transform();
    }
    static Vector3 spot(int n, int k) { return {100.0f * static_cast<float>(n), 21.75f, 10.0f * static_cast<float>(k)}; }
    engine::MaterialRef named(const std::string& texture) {
        auto m = engine::Material::create(texture);
        m->setMainTexture(texture);
        return m;
    }
    // The engine hands the component the collider of an object of this name entering its volume.
    void enter(const std::string& name) {
        GameObject& g = w.create(name);
        g.transform().setPosition({-900, -900, -900});
        rv->onTriggerEnter(g.addComponent<engine::BoxCollider>());
    }
    void area(int n) { enter("A" + two(n)); }
    std::string looks() const {
        std::string s;
        for (const auto& m : rv->mycarMat) s += m->mainTexture() + " ";
        return s + rv->placaMat[0]->mainTexture();
    }
    std::string cloneLooks() const {
        std::string s;
        for (const auto& m : rv->cloneMat) s += m->mainTexture() + " ";
        return s + rv->placaClone->mainTexture();
    }
    static std::string mapLooks(int k) {
        const std::string c = "Map" + std::to_string(k);
        return c + "Paint0 " + c + "Paint1 " + c + "Paint2 " + c + "Plate";
    }
    bool shown(int k) const { return car[static_cast<std::size_t>(k)]->activeSelf(); }
    Vector3 at(int k) const { return car[static_cast<std::size_t>(k)]->transform().position(); }
};

const std::string kMine = "MyPaint0 MyPaint1 MyPaint2 MyPlate";

// The layouts as the parked cars' table gives them (map car 1 first): P placed, H hidden, K left.
const char* const kMap1[13] = {nullptr,  "PPPHHH", "PHHPPP", "HPPPPH", "PPPPPP", "PPPPHH", "HPPPHH",
                               "PPPPPP", "HHPHHH", "PPPPPP", "PPPPPP", "HHHHHP", "HPHPHH"};

}  // namespace

TEST(Respveic, EachAreaShowsItsMapCarsOnBothMaps) {
    for (int map : {1, 2}) {
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(testing::Message() << "map " << map << " area " << n);
            ParkRig r(map);
            r.w.awake();
            // Every car first at another area's spots (4 and 7 place them all), and the clone out.
            const int before = n == 4 ? 7 : 4;
            r.area(before);
            r.clone->setActive(true);
            r.area(n);
            const char* row = map == 2 && n == 1 ? "PPPPPP" : map == 2 && n == 2 ? "KKKKKK" : kMap1[n];
            for (int k = 1; k <= 6; ++k) {
                const char a = row[k - 1];
                EXPECT_EQ(r.shown(k), a != 'H') << "map car " << k;
                if (a != 'H') {
                    EXPECT_EQ(r.at(k), ParkRig::spot(a == 'K' ? before : n, k)) << "map car " << k;
                }
            }
            EXPECT_FALSE(r.clone->activeSelf()) << "every layout hides the clone";
            EXPECT_EQ(r.clone->transform().position(), r.rv->spawClone);
        }
    }
}

// Entering the area the last area trigger laid out does nothing; right after the start the first one
// applies even if it names the area the start laid out. With Save::playerArea 0 the start lays out
// nothing.
TEST(Respveic, AnAreaIsLaidOutOncePerChange) {
    {
        ParkRig none;
        none.w.awake();
        none.w.seconds(0.5f);
        for (int k = 1; k <= 6; ++k) EXPECT_FALSE(none.shown(k));
        EXPECT_EQ(none.rv->respTrig->position(), none.rv->spawClone);
    }

    ParkRig r(1, 3);
    r.w.awake();
    r.w.seconds(0.5f);
    EXPECT_TRUE(r.shown(2)) << "the start lays out the player's area";
    EXPECT_EQ(r.rv->lastArea(), 0);
    r.car[2]->transform().setPosition({1, 2, 3});
    r.area(3);
    EXPECT_EQ(r.at(2), ParkRig::spot(3, 2)) << "the first area trigger applies";
    r.car[2]->transform().setPosition({1, 2, 3});
    r.area(3);
    EXPECT_EQ(r.at(2), Vector3(1, 2, 3)) << "the second one in a row does not";
}

// A layout sends the player's car home (with no rotation) only while it is not in use.
TEST(Respveic, ALayoutLeavesACarInUseWhereItIs) {
    for (bool used : {true, false}) {
        ParkRig r;
        r.w.awake();
        r.inUse->setEnabled(used);
        const Vector3 was = r.myCar->transform().position();
        r.area(5);
        EXPECT_EQ(r.myCar->transform().position(), used ? was : r.rv->spawCar) << used;
        EXPECT_EQ(r.myCar->transform().rotation() == Quaternion::identity(), !used) << used;
    }
}

TEST(Respveic, DoorsOpenOnlyOnFoot) {
    for (int mode : {PlayerMode::OnFoot, PlayerMode::Kite, PlayerMode::Bike, PlayerMode::Car, PlayerMode::RespawnWait,
                     PlayerMode::CityOverview}) {
        ParkRig r;
        r.w.awake();
        r.area(4);
        MovPlayer::movAct = mode;
        r.enter("EnterCar03");
        r.w.seconds(0.7f);
        EXPECT_EQ(r.rv->swaps(), mode == PlayerMode::OnFoot ? 1 : 0) << mode;
        EXPECT_EQ(r.shown(3), mode != PlayerMode::OnFoot) << mode;
    }
}

// Taking map car 3's look: the clone takes the player's look and place at once; 0.2 s later the
// player's car stands where map car 3 stood with its look, map car 3 is gone and the clone shows; 0.4 s
// after that the clone's body and door come on. The swap back exchanges looks and places again; a
// second map car's look leaves the first one's on the clone.
TEST(Respveic, SwapAndSwapBackPosesAndLooks) {
    ParkRig r;
    r.w.awake();
    r.area(4);
    const Vector3 home = r.myCar->transform().position();
    const Quaternion homeRot = r.myCar->transform().rotation();
    const Vector3 spot3 = ParkRig::spot(4, 3);
    const Quaternion spot3Rot = r.car[3]->transform().rotation();

    r.enter("EnterCar03");
    EXPECT_EQ(r.cloneLooks(), kMine);
    EXPECT_EQ(r.clone->transform().position(), home);
    EXPECT_EQ(r.looks(), kMine) << "not yet";
    r.w.seconds(0.25f);
    EXPECT_EQ(r.looks(), ParkRig::mapLooks(3));
    EXPECT_EQ(r.myCar->transform().position(), spot3);
    EXPECT_LT(Quaternion::Angle(r.myCar->transform().rotation(), spot3Rot), 1e-3f);
    EXPECT_FALSE(r.shown(3));
    EXPECT_TRUE(r.clone->activeSelf());
    EXPECT_FALSE(r.cloneBox->enabled());
    EXPECT_FALSE(r.rv->cols[1]->activeSelf());
    r.w.seconds(0.45f);
    EXPECT_TRUE(r.cloneBox->enabled());
    EXPECT_TRUE(r.rv->cols[1]->activeSelf());
    EXPECT_EQ(r.rv->mapcarMat[3]->mainTexture(), "Map3Paint0") << "a map car's own look never changes";

    r.enter("CloneCarEnter");
    EXPECT_FALSE(r.rv->cols[2]->activeSelf());
    r.w.seconds(0.22f);
    EXPECT_EQ(r.looks(), kMine);
    EXPECT_EQ(r.myCar->transform().position(), home);
    EXPECT_LT(Quaternion::Angle(r.myCar->transform().rotation(), homeRot), 1e-3f);
    EXPECT_EQ(r.clone->transform().position(), spot3);
    r.w.seconds(0.12f);
    EXPECT_EQ(r.cloneLooks(), ParkRig::mapLooks(3));
    EXPECT_TRUE(r.rv->cols[2]->activeSelf());
    EXPECT_EQ(r.rv->swaps(), 2);

    // Map car 3's look back on the player's car, then map car 5's: the clone keeps map car 3's.
    r.enter("CloneCarEnter");
    r.w.seconds(0.4f);
    EXPECT_EQ(r.looks(), ParkRig::mapLooks(3));
    r.enter("EnterCar05");
    r.w.seconds(0.7f);
    EXPECT_EQ(r.looks(), ParkRig::mapLooks(5));
    EXPECT_EQ(r.cloneLooks(), ParkRig::mapLooks(3));
}

// A door touched while a swap runs is not a second swap: the swap under way takes the car whose door
// started it, and the player's car stays shown with that car's look.
TEST(Respveic, ADoorDuringARunningSwapIsIgnored) {
    for (const char* second : {"CloneCarEnter", "EnterCar05"}) {
        ParkRig r;
        r.w.awake();
        r.area(4);
        r.enter("EnterCar03");
        r.w.seconds(0.1f);
        r.enter(second);
        r.w.seconds(0.8f);
        EXPECT_TRUE(r.myCar->activeSelf()) << second;
        EXPECT_EQ(r.looks(), ParkRig::mapLooks(3)) << second;
        EXPECT_TRUE(r.shown(5)) << second;
        EXPECT_EQ(r.rv->swaps(), 1) << second;
        // Once it is over, doors work again.
        r.enter("EnterCar05");
        r.w.seconds(0.7f);
        EXPECT_EQ(r.looks(), ParkRig::mapLooks(5)) << second;
    }
}

// The respawn trigger, whatever the player does: the bicycle to the area's respawn point, the car to
// its spawn with no rotation even while driven, the windshield clear; 0.4 s later the trigger is sent
// away and the player's area laid out again, without counting as an area change.
TEST(Respveic, TheRespawnTriggerActsInAnyMode) {
    for (int mode : {PlayerMode::OnFoot, PlayerMode::Car, PlayerMode::Kite}) {
        ParkRig r;
        r.w.awake();
        r.area(6);
        Save::playerArea = 9;
        MovPlayer::movAct = mode;
        r.rv->respTrig->setPosition({5, 5, 5});
        r.enter("RespTrig");
        EXPECT_EQ(r.bike->transform().position(), r.rv->mybkResp[9]->position()) << mode;
        EXPECT_LT(Quaternion::Angle(r.bike->transform().rotation(), r.rv->mybkResp[9]->rotation()), 1e-3f);
        EXPECT_EQ(r.myCar->transform().position(), r.rv->spawCar) << mode;
        EXPECT_EQ(r.myCar->transform().rotation(), Quaternion::identity());
        EXPECT_EQ(r.glass->material(), r.clear);
        EXPECT_FALSE(r.shown(1)) << "area 6 still laid out";
        r.w.seconds(0.45f);
        EXPECT_EQ(r.rv->respTrig->position(), r.rv->spawClone);
        EXPECT_TRUE(r.shown(1)) << "area 9 laid out";
        EXPECT_EQ(r.at(1), ParkRig::spot(9, 1));
        EXPECT_EQ(r.rv->lastArea(), 6);
        EXPECT_EQ(r.rv->respawns(), 1);
    }
}
