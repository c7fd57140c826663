// The parked cars and the player's car's look: the six map cars (each with its own paints and plate,
// its door "EnterCar01".."EnterCar06" and a body the player's car treats as scenery), their parking
// spots per area from the layout, the clone car ("MyCarClone", its door "CloneCarEnter"), the vehicle
// respawn trigger "RespTrig" with a respawn pad in every area whose use button brings it to the
// player, and the Respveic component on the player.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/Respveic.h"
#include "scenes/city/CarModel.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/VehicleLayout.h"

using engine::Quaternion;

namespace scenes::city {

namespace {

// The map cars' paints, body and roof.
constexpr const char* kPaint[Respveic::kMapCars + 1][2] = {
    {}, {"orange", "white"}, {"pink", "white"}, {"purple", "white"}, {"black", "white"}, {"red", "black"}, {"yellow", "white"}};
// Where the hidden clone car waits and the respawn trigger rests: under the city, out of play.
const Vector3 kOutOfPlay{64, 4, 64};
// A respawn pad lies beside each area's start location (to the left and a little ahead).
const Vector3 kPadOffset{-6, 0, 3};

// A car that is moved by hand now and then: a kinematic body, so moving it never reshapes the
// city's static colliders.
GameObject& standingCar(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& at) {
    GameObject& g = s.create(name, parent);
    g.transform().setPosition(at);
    g.addComponent<engine::Rigidbody>().setIsKinematic(true);
    return g;
}

// The solid body of a standing car and its door on the driver's side, where the player's car has its own.
const Vector3 kBodySize{1.8f, 1.05f, 4.3f}, kBodyCentre{0, 0.22f, 0};
const Vector3 kDoorAt{-1.3f, 0, 0}, kDoorSize{1.6f, 2.4f, 2.6f};

engine::MaterialRef rendererMaterial(engine::Scene& s, const char* name) {
    GameObject* g = s.findByName(name);
    auto* r = g ? g->getComponent<engine::Renderer>() : nullptr;
    return r ? r->material() : nullptr;
}

}  // namespace

void buildParkedCars(City& c) {
    engine::Scene& s = c.scene;
    const Layout& L = c.layout;
    GameObject* myCar = s.findByName("MyCar");
    GameObject* myBike = s.findByName("MyBike");
    Car* carComp = myCar ? myCar->getComponent<Car>() : nullptr;
    if (!c.avatar || !myCar || !carComp) return;
    const VehicleLayout& V = vehicleLayout(L.map);

    // The component travels with the player on a trigger of its own, about the player's size, so a
    // door is met by walking up to it.
    GameObject& sensor = point(s, "VehicleSensor", c.avatar, Vector3{0, 3, 0});
    boxOn(sensor, Vector3{2, 6, 2}, Vector3{}, true);
    sensor.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& rv = sensor.addComponent<Respveic>();
    rv.spawCar = V.car.at + Vector3{0, kCarLift, 0};
    rv.spawClone = kOutOfPlay;
    rv.bike = {myBike};
    rv.carMono = carComp;
    rv.vidro = carComp->vidro;
    // The player's car's look as its model was given it.
    rv.mycarMat = {rendererMaterial(s, "CarBody"), rendererMaterial(s, "CarCabin"), rendererMaterial(s, "CarHood")};
    rv.texVidro = rendererMaterial(s, "CarRearWindow");
    rv.placaMat.assign(Respveic::kMapCars + 1, nullptr);
    rv.placaMat[0] = rendererMaterial(s, "CarPlateF");
    rv.mapcarMat.assign(27, nullptr);

    // The bicycle's respawn points: its start spot before any area, then each area's spot.
    GameObject& bikeSpots = s.create("BikeRespawnSpots");
    rv.mybkResp.assign(13, nullptr);
    for (int n = 0; n <= 12; ++n) {
        const VehicleSpot& b = V.bike[static_cast<std::size_t>(n)];
        GameObject& g = point(s, numbered("BikeRespawnSpot", n), &bikeSpots, b.at + Vector3{0, kBikeLift, 0});
        g.transform().setEulerAngles(Vector3{0, b.yaw, 0});
        rv.mybkResp[static_cast<std::size_t>(n)] = &g.transform();
    }

    // Each area's parking spots, in the layout's order (the k-th of an area is map car k's).
    GameObject& spots = s.create("ParkingSpots");
    std::array<int, 13> filled{};
    for (const ParkingSpot& p : L.parking) {
        if (p.area < 1 || p.area > 12) continue;
        auto& list = rv.area[static_cast<std::size_t>(p.area)];
        if (list.empty()) list.assign(Respveic::kMapCars + 1, nullptr);
        const int k = ++filled[static_cast<std::size_t>(p.area)];
        if (k > Respveic::kMapCars) continue;
        GameObject& g = point(s, numbered("Parking", p.area) + "_" + std::to_string(k), &spots, p.position + Vector3{0, kCarLift, 0});
        g.transform().setEulerAngles(Vector3{0, p.yaw, 0});
        list[static_cast<std::size_t>(k)] = &g.transform();
    }

    // The six map cars, hidden until an area's layout places them.
    GameObject& parked = s.create("ParkedCars");
    rv.car.assign(Respveic::kMapCars + 1, nullptr);
    rv.car[0] = myCar;
    for (int k = 1; k <= Respveic::kMapCars; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const std::string name = numbered("MapCar", k);
        GameObject& car = standingCar(s, name, &parked, kOutOfPlay);
        const CarLook look = carLook(name, kPaint[i][0], kPaint[i][1]);
        carModel(s, car, name, look, false);
        boxOn(point(s, name + "Solid", &car, Vector3{}), kBodySize, kBodyCentre, false).gameObject().setTag(engine::Tag("Cenario"));
        boxOn(point(s, numbered("EnterCar", k), &car, kDoorAt), kDoorSize, Vector3{}, true);
        for (std::size_t p = 0; p < 3; ++p) rv.mapcarMat[i + 10 * p] = look.paint[p];
        rv.placaMat[i] = look.plate;
        car.setActive(false);
        rv.car[i] = &car;
    }

    // The clone car: the player's previous look, left where the player's car stood.
    GameObject& clone = standingCar(s, "CarClone", nullptr, kOutOfPlay);
    const CarLook cloneLook = carLook("CarClone", "blue", "white");
    for (std::size_t p = 0; p < 3; ++p)
        if (rv.mycarMat[p]) cloneLook.paint[p]->setMainTexture(rv.mycarMat[p]->mainTexture());
    carModel(s, clone, "CarClone", cloneLook, false);
    GameObject& cloneBody = point(s, "MyCarClone", &clone, Vector3{});
    boxOn(cloneBody, kBodySize, kBodyCentre, false).setEnabled(false);
    GameObject& cloneDoor = point(s, "CloneCarDoor", &clone, Vector3{});
    GameObject& cloneEnter = point(s, "CloneCarEnter", &cloneDoor, kDoorAt);
    boxOn(cloneEnter, kDoorSize, Vector3{}, true);
    cloneDoor.setActive(false);
    clone.setActive(false);
    rv.carClone = &clone;
    rv.cloneMat = cloneLook.paint;
    rv.placaClone = cloneLook.plate;
    rv.cols = {&cloneBody, &cloneDoor, &cloneEnter};
    for (std::size_t k = 0; k < 4; ++k) rv.saveMat[k] = material(numbered("CarLookHeld", static_cast<int>(k), 1), Color::white());
    rv.lastPos = {&point(s, "CarSwapPose0", nullptr, kOutOfPlay).transform(), &point(s, "CarSwapPose1", nullptr, kOutOfPlay).transform()};

    // The respawn trigger rests out of play; a respawn pad's use button brings it to the player.
    GameObject& resp = point(s, "RespTrig", nullptr, kOutOfPlay);
    boxOn(resp, Vector3{1, 2, 1}, Vector3{0, 1, 0}, true);
    resp.addComponent<engine::Rigidbody>().setIsKinematic(true);
    rv.respTrig = &resp.transform();
    GameObject& pads = s.create("RespawnPads");
    for (std::size_t n = 0; n < L.areas.size() && n < 12; ++n) {
        const AreaSpot& a = L.areas[n];
        const Vector3 at = a.start + Quaternion::Euler(0, a.startYaw, 0) * kPadOffset;
        GameObject& pad = trigger(s, numbered("RespawnPad", static_cast<int>(n) + 1), &pads, at + Vector3{0, 1, 0}, Vector3{3, 2, 3}, "Respawn");
        box(s, numbered("RespawnPadMark", static_cast<int>(n) + 1), &pad, Vector3{0, -0.98f, 0}, Vector3{3, 0.03f, 3}, Color{1, 0.8f, 0.15f, 1})
            .getComponent<engine::Renderer>()
            ->setShadowCasting(false);
    }
    if (GameObject* use = s.findByName("RespawnUse"))
        if (auto* b = use->getComponent<engine::ui::Button>()) {
            engine::Transform* trig = &resp.transform();
            engine::Transform* player = &c.avatar->transform();
            b->onClick.bind("Transform::SetPosition", [trig, player] { trig->setPosition(player->position()); });
        }
}

}  // namespace scenes::city
