// The player's vehicles: the bicycle ("MyBike") at its parking spot and the car ("MyCar") at its
// spawn, built from primitives, with their triggers, the script zones around them, the bicycle's
// and the car's HUD on canvases 6 and 7 with the shared drive buttons, the rider's animator states,
// and the vehicle camera rig.
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParamPose.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/LensRig.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/PcJoy.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/CamVeic.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/Pneu.h"
#include "game/vehicles/VisibleCar.h"
#include "scenes/city/CarModel.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/VehicleLayout.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace rc = engine::RigidbodyConstraints;

namespace scenes::city {

namespace {

// Collision layers: the walking controller does not meet the vehicles' solids, so a rider who gets
// off beside the bicycle, or a driver at the car's door, is not shoved by it (the controller's capsule
// is far wider than the figure).

const Vector2 kBottomRight{1, 0};
const Vector2 kBottomLeft{0, 0};
const Vector2 kTopRight{1, 1};
const Vector2 kTop{0.5f, 1};
const Vector2 kCentre{0.5f, 0.5f};
const Color kButton{1, 1, 1, 0.85f};

const Color kTyre{0.08f, 0.08f, 0.09f, 1};
const Color kSteel{0.72f, 0.74f, 0.78f, 1};
const Color kBikePaint{0.85f, 0.15f, 0.12f, 1};
const Color kGlass{0.55f, 0.75f, 0.9f, 0.45f};
const Color kCracked{0.85f, 0.88f, 0.9f, 0.8f};

// The bicycle's drive pictures and the car's, on the same four buttons.
const char* const kBikeSprites[4] = {"BikePedal", "BikeBrake", "BikeRight", "BikeLeft"};
const char* const kCarSprites[4] = {"CarGas", "CarBrake", "CarRight", "CarLeft"};

// A small effect that removes itself.
engine::Template puff(const char* name, PrimitiveMesh m, float size, const Color& colour, float life) {
    return engine::Template(name, [=](engine::Scene& s) -> GameObject& {
        GameObject& g = mesh(s, name, nullptr, m, Vector3{}, Vector3{size, size, size}, colour);
        engine::destroy(g, life);
        return g;
    });
}

// A trigger box on a kinematic body of its own, so that its events stay its own and do not reach
// the vehicle body it rides on.
GameObject& ownTrigger(engine::Scene& s, const char* name, GameObject* parent, const Vector3& at, const Vector3& size,
                       const char* tag = nullptr) {
    GameObject& g = point(s, name, parent, at);
    if (tag) g.setTag(engine::Tag(tag));
    boxOn(g, size, Vector3{}, true);
    g.addComponent<engine::Rigidbody>().setIsKinematic(true);
    return g;
}

// A wheel: a pivot that spins about its own x axis, a tyre and a hub with spokes that show the spin.
GameObject& wheel(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& at, float radius,
                  float width, bool spokes) {
    GameObject& pivot = point(s, name, parent, at);
    GameObject& tyre = mesh(s, name + "Tyre", &pivot, PrimitiveMesh::Cylinder, Vector3{}, Vector3{2 * radius, width, 2 * radius}, kTyre);
    tyre.transform().setLocalEulerAngles(Vector3{0, 0, 90});
    GameObject& hub = mesh(s, name + "Hub", &pivot, PrimitiveMesh::Cylinder, Vector3{}, Vector3{radius, width * 1.3f, radius}, kSteel);
    hub.transform().setLocalEulerAngles(Vector3{0, 0, 90});
    if (spokes)
        for (int k = 0; k < 2; ++k) {
            GameObject& sp = box(s, name + "Spoke" + std::to_string(k), &pivot, Vector3{}, Vector3{width * 0.5f, 1.8f * radius, 0.03f}, kSteel);
            sp.transform().setLocalEulerAngles(Vector3{90.0f * static_cast<float>(k), 0, 0});
        }
    return pivot;
}

// A tube of the frame from a to b (local points of its parent).
void tube(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& a, const Vector3& b, float thick,
          const Color& colour) {
    const Vector3 d = b - a;
    GameObject& g = box(s, name, parent, (a + b) * 0.5f, Vector3{thick, thick, d.magnitude()}, colour);
    g.transform().setLocalRotation(Quaternion::LookRotation(d, Vector3::up()));
}

// The parked marker: three dots on a ring lying flat over the vehicle; the ring (returned) is what
// the vehicle spins about its own z axis.
GameObject& markerRing(engine::Scene& s, const std::string& name, GameObject& marker, float radius, float dot) {
    GameObject& ring = point(s, name + "Spin", &marker, Vector3{});
    ring.transform().setLocalEulerAngles(Vector3{90, 0, 0});
    for (int k = 0; k < 3; ++k) {
        const float a = 120.0f * static_cast<float>(k) * engine::Mathf::Deg2Rad;
        box(s, name + "Dot" + std::to_string(k), &ring, Vector3{radius * std::cos(a), radius * std::sin(a), 0},
            Vector3{dot, dot, dot}, Color{1, 0.85f, 0.2f, 1});
    }
    return ring;
}

engine::ui::Button& holdButton(engine::Scene& s, const char* name, GameObject* parent, Vector2 anchor, Vector2 pos,
                               float size, const char* sprite) {
    return button(s, name, parent, anchor, pos, Vector2{size, size}, kButton, nullptr, sprite);
}

engine::ui::Image& imageOf(engine::ui::Button& b) { return *b.gameObject().getComponent<engine::ui::Image>(); }

// The rider's states the bicycle and its camera read: layer 0 turning left or right and riding,
// layer 3 (the riding legs) pedalling, coasting, stopped, backing up and in the air.
void riderStates(engine::Animator& a) {
    using engine::AnimCondition;
    a.addState(0, "BikeViraD", {AnimCondition::eq("BkAct", 1), AnimCondition::gt("BkDir", 0.3f)});
    a.addState(0, "BikeViraE", {AnimCondition::eq("BkAct", 1), AnimCondition::lt("BkDir", -0.3f)});
    a.addState(0, "BikeAr", {AnimCondition::eq("BkAct", 2)});
    a.addState(0, "Bike", {AnimCondition::eq("BkAct", 1)});
    while (a.layerCount() < 3) a.addLayer("Layer" + std::to_string(a.layerCount()), 0);
    const int legs = a.addLayer("Bike", 0);
    a.addState(legs, "Fora");
    a.addState(legs, "Roda", {AnimCondition::eq("Pedala", 1)});
    a.addState(legs, "Pedala", {AnimCondition::eq("Pedala", 2)});
    a.addState(legs, "Parou", {AnimCondition::eq("Pedala", 3)});
    a.addState(legs, "Tras", {AnimCondition::eq("Pedala", 4)});
    a.addState(legs, "NoAr", {AnimCondition::eq("Pedala", 5)});
    for (const char* p : {"BkAct", "Pedala"}) a.addParameter(p, engine::AnimParamType::Int);
    for (const char* p : {"PedalVelo", "BkDir", "BkPeDir"}) a.addParameter(p, engine::AnimParamType::Float);
}

struct Hud {
    std::vector<engine::ui::RectTransform*> btn;  // the four shared drive buttons, then the wheelie button
    std::vector<engine::ui::Image*> img;
    std::vector<engine::ui::Button*> buttons;
};

// Canvas 6 holds what both vehicles use (the shared drive buttons, the camera button) and the
// bicycle's own buttons; the director shows it in both vehicle modes.
Hud driveButtons(City& c) {
    engine::Scene& s = c.scene;
    GameObject* veh = c.canv[6];
    Hud h;
    struct Place {
        const char* name;
        Vector2 anchor, pos;
        float size;
    };
    const Place places[4] = {{"DriveAccel", kBottomRight, {-110, 110}, 130},
                             {"DriveBack", kBottomRight, {-260, 90}, 100},
                             {"DriveRight", kBottomLeft, {230, 400}, 110},
                             {"DriveLeft", kBottomLeft, {90, 400}, 110}};
    for (int k = 0; k < 4; ++k) {
        engine::ui::Button& b = holdButton(s, places[k].name, veh, places[k].anchor, places[k].pos, places[k].size, kBikeSprites[k]);
        h.buttons.push_back(&b);
        h.img.push_back(&imageOf(b));
        h.btn.push_back(&imageOf(b).rectTransform());
    }
    return h;
}

struct BikeParts {
    GameObject* root = nullptr;
    GameObject* frame = nullptr;    // lifts in a wheelie
    GameObject* rear = nullptr;
    GameObject* front = nullptr;
    GameObject* sparks = nullptr;
    GameObject* seat = nullptr;
    GameObject* crank = nullptr;
    GameObject* bar = nullptr;
    GameObject* stand = nullptr;
};

// The bicycle, origin half a unit above the ground between the wheels' axles' height and the seat,
// forward +z: rear wheel at the origin's back, front wheel a metre ahead.
BikeParts bicycleModel(engine::Scene& s, GameObject& root) {
    BikeParts p;
    p.root = &root;
    const float r = 0.34f;
    const Vector3 rearAxle{0, -0.16f, -0.05f};
    GameObject& frame = point(s, "BikeFrame", &root, rearAxle);  // pivots on the rear axle
    p.frame = &frame;
    p.rear = &wheel(s, "BikeRearWheel", &root, rearAxle, r, 0.06f, true);
    p.front = &wheel(s, "BikeFrontWheel", &frame, Vector3{0, 0, 1.05f}, r, 0.06f, true);
    // Frame tubes, in the frame pivot's space (rear axle at the origin).
    const Vector3 bb{0, 0.05f, 0.5f}, seatTop{0, 0.52f, 0.38f}, head{0, 0.62f, 0.92f}, fork{0, 0, 1.05f};
    tube(s, "BikeSeatTube", &frame, bb, seatTop, 0.05f, kBikePaint);
    tube(s, "BikeDownTube", &frame, bb, head, 0.06f, kBikePaint);
    tube(s, "BikeTopTube", &frame, seatTop, head, 0.05f, kBikePaint);
    tube(s, "BikeChainStay", &frame, Vector3{}, bb, 0.035f, kBikePaint);
    tube(s, "BikeSeatStay", &frame, Vector3{}, seatTop, 0.035f, kBikePaint);
    tube(s, "BikeFork", &frame, head, fork, 0.04f, kSteel);
    GameObject& seat = point(s, "BikeSeat", &frame, Vector3{0, 0.6f, 0.36f});
    box(s, "BikeSaddle", &seat, Vector3{}, Vector3{0.14f, 0.05f, 0.26f}, Color{0.1f, 0.1f, 0.1f, 1});
    p.seat = &seat;
    GameObject& bar = point(s, "BikeHandlebar", &frame, Vector3{0, 0.72f, 0.9f});
    GameObject& barTube = mesh(s, "BikeBar", &bar, PrimitiveMesh::Cylinder, Vector3{}, Vector3{0.035f, 0.3f, 0.035f}, kSteel);
    barTube.transform().setLocalEulerAngles(Vector3{0, 0, 90});
    box(s, "BikeGripL", &bar, Vector3{-0.3f, 0, 0}, Vector3{0.1f, 0.05f, 0.05f}, Color{0.1f, 0.1f, 0.1f, 1});
    box(s, "BikeGripR", &bar, Vector3{0.3f, 0, 0}, Vector3{0.1f, 0.05f, 0.05f}, Color{0.1f, 0.1f, 0.1f, 1});
    p.bar = &bar;
    // The crank: its pivot's z axis is the bicycle's x axis, so it turns by its roll.
    GameObject& crank = point(s, "BikeCrank", &frame, bb);
    crank.transform().setLocalEulerAngles(Vector3{0, 90, 0});
    box(s, "BikeCrankArmR", &crank, Vector3{0, -0.08f, 0.08f}, Vector3{0.03f, 0.17f, 0.03f}, kSteel);
    box(s, "BikeCrankArmL", &crank, Vector3{0, 0.08f, -0.08f}, Vector3{0.03f, 0.17f, 0.03f}, kSteel);
    box(s, "BikePedalR", &crank, Vector3{0, -0.16f, 0.13f}, Vector3{0.08f, 0.02f, 0.1f}, Color{0.15f, 0.15f, 0.15f, 1});
    box(s, "BikePedalL", &crank, Vector3{0, 0.16f, -0.13f}, Vector3{0.08f, 0.02f, 0.1f}, Color{0.15f, 0.15f, 0.15f, 1});
    mesh(s, "BikeChainRing", &crank, PrimitiveMesh::Cylinder, Vector3{0, 0, 0.06f}, Vector3{0.2f, 0.01f, 0.2f}, kSteel)
        .transform()
        .setLocalEulerAngles(Vector3{90, 0, 0});
    p.crank = &crank;
    // Sparks fly from under the rear hub.
    p.sparks = &point(s, "BikeSparks", &root, Vector3{0, -0.45f, -0.2f});
    // The kickstand: down while parked, folded while riding.
    GameObject& stand = point(s, "BikeStand", &root, Vector3{-0.06f, -0.2f, 0.3f});
    box(s, "BikeStandLeg", &stand, Vector3{0, 0, -0.15f}, Vector3{0.02f, 0.02f, 0.3f}, kSteel);
    p.stand = &stand;
    return p;
}

}  // namespace

// ---- the bicycle ----------------------------------------------------------------------------

namespace {

Bike& buildBike(City& c, const VehicleLayout& L, Hud& hud) {
    engine::Scene& s = c.scene;
    MovPlayer& mov = *c.mov;
    const VehicleSpot& spot = L.bike[0];
    GameObject& root = s.create("MyBike");
    root.setLayer(kVehicleLayer);
    root.transform().setPositionAndRotation(spot.at + Vector3{0, kBikeLift, 0}, Quaternion::Euler(0, spot.yaw, 0));
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setMass(500);
    rb.setAngularDrag(2);
    rb.setConstraints(rc::FreezeRotation);
    // The wheels carry it; the parked collider stands in for the whole bicycle.
    for (float z : {-0.05f, 1.0f}) {
        auto& w = root.addComponent<engine::SphereCollider>();
        w.setRadius(0.34f);
        w.setCenter(Vector3{0, -0.16f, z});
    }
    auto& parkedCol = boxOn(root, Vector3{0.3f, 0.7f, 1.6f}, Vector3{0, 0.15f, 0.48f}, false);
    // The ground check and crash volume: it reaches just below the wheels.
    boxOn(root, Vector3{0.5f, 1.1f, 1.9f}, Vector3{0, 0.02f, 0.48f}, true);

    BikeParts p = bicycleModel(s, root);
    auto& bike = root.addComponent<Bike>();
    bike.bkT = &root.transform();
    bike.euT = &c.avatar->transform();
    bike.bkPoint = &point(s, "BikeRiderPoint", &root, Vector3{0, -0.41f, 0.53f}).transform();
    bike.pePos = &p.crank->transform();
    bike.euAnim = c.anim;
    bike.cctr = c.cctr;
    bike.rod = {&p.rear->transform(), &p.front->transform(), &p.sparks->transform(), &p.frame->transform()};
    // The pedals and the handlebar pose from their own animators.
    auto& pdv = p.crank->addComponent<engine::Animator>();
    pdv.addParameter("Pdv", engine::AnimParamType::Int);
    pdv.addParameter("Velo", engine::AnimParamType::Float);
    auto& crankSpin = p.crank->addComponent<engine::ParamSpin>();
    crankSpin.animator = &pdv;
    crankSpin.gate = engine::Animator::hash("Pdv");
    crankSpin.rate = engine::Animator::hash("Velo");
    crankSpin.axis = Vector3{0, 0, 1};
    crankSpin.degreesPerSecond = -540;
    auto& gui = p.bar->addComponent<engine::Animator>();
    gui.addParameter("GdDir", engine::AnimParamType::Float);
    auto& barTurn = p.bar->addComponent<engine::ParamTurn>();
    barTurn.animator = &gui;
    barTurn.param = engine::Animator::hash("GdDir");
    barTurn.degrees = 25;
    bike.pdvAnim = &pdv;
    bike.guiAnim = &gui;
    bike.rb = &rb;
    bike.colBk = {&parkedCol};
    bike.fLook = mov.fLook;
    bike.rbC = {rc::FreezeRotation, rc::FreezeRotation, rc::FreezeAll};
    bike.fx = {puff("BikeSpark", PrimitiveMesh::Sphere, 0.12f, Color{1, 0.85f, 0.3f, 1}, 0.3f),
               puff("BikeCrashDust", PrimitiveMesh::Sphere, 1.0f, Color{0.6f, 0.55f, 0.45f, 0.6f}, 0.8f),
               puff("BikeCrashStars", PrimitiveMesh::Sphere, 0.4f, Color{1, 1, 0.6f, 0.9f}, 0.6f)};
    auto& aud = root.addComponent<engine::AudioSource>();
    aud.setClip(engine::AudioClip::make("BikeFreewheel", 1.0f, engine::SoundKind::Noise, 900));
    aud.setLoop(true);
    aud.setPlayOnEnable(true);
    aud.setVolume(0);
    aud.setPitch(0.4f);
    aud.setMaxDistance(22);
    aud.setEnabled(false);
    bike.aud = &aud;
    bike.btn = hud.btn;
    bike.img = hud.img;
    for (const char* n : kBikeSprites) bike.sptBike.emplace_back(n);
    bike.celin = &p.stand->transform();

    // The parked marker: a ring turning over the bicycle so it is easy to find.
    GameObject& parked = point(s, "BikeParked", &root, Vector3{});
    GameObject& marker = point(s, "BikeMarker", &parked, Vector3{0, 1.6f, 0.5f});
    GameObject& spinner = markerRing(s, "BikeMarker", marker, 0.22f, 0.08f);

    // The bicycle's own buttons on canvas 6: the wheelie and getting off. The mount button shows
    // them and hides the parked look; the bicycle hides them again whenever it is not ridden.
    engine::ui::Button& grau = holdButton(s, "BikeWheelie", c.canv[6], kBottomRight, {-260, 220}, 100, "BikeWheelie");
    UI_BIND(grau.onPress, &bike, Bike, GrauOn);
    UI_BIND(grau.onRelease, &bike, Bike, GrauOff);
    hud.btn.push_back(&imageOf(grau).rectTransform());
    bike.btn.push_back(&imageOf(grau).rectTransform());
    engine::ui::Button& off = button(s, "BikeGetOff", c.canv[6], kTopRight, {-220, -80}, {90, 90}, kButton, nullptr, "BikeGetOff");
    UI_BIND(off.onClick, &bike, Bike, BikeSai);
    grau.gameObject().setActive(false);
    off.gameObject().setActive(false);

    bike.obj = {c.avatarFigure.root, c.avatar, p.seat, p.bar, p.crank, &marker, &spinner, &parked, &grau.gameObject(), &off.gameObject()};

    // The triggers that ride along on their own bodies: where the mount button shows, where the
    // bicycle's script runs, and its front, which knocks pedestrians down.
    ownTrigger(s, "BikeEnter", &root, Vector3{0, 0.3f, 0.5f}, Vector3{3.6f, 2.4f, 3.2f});
    ownTrigger(s, "BkScriptOn", &root, Vector3{0, 2, 0.5f}, Vector3{40, 12, 40});
    ownTrigger(s, "TrigFrente", &root, Vector3{0, 0.2f, 1.45f}, Vector3{0.6f, 1.2f, 0.5f});

    return bike;
}

// ---- the car --------------------------------------------------------------------------------

}  // namespace

std::string paintTexture(const char* colour) { return std::string("CarPaint ") + colour + " dark grad"; }

CarLook carLook(const std::string& name, const char* colour, const char* trim) {
    CarLook look;
    const char* parts[3] = {"Body", "Cabin", "Lids"};
    const char* colours[3] = {colour, trim, colour};
    for (std::size_t i = 0; i < 3; ++i) {
        look.paint[i] = material(name + "Paint" + parts[i], Color::white());
        look.paint[i]->setMainTexture(paintTexture(colours[i]));
    }
    look.plate = material(name + "Plate", Color::white());
    look.plate->setMainTexture(name + "Plate white dark stripe");
    look.glass = material(name + "Glass", kGlass);
    return look;
}

CarParts carModel(engine::Scene& s, GameObject& root, const std::string& prefix, const CarLook& look, bool lamp) {
    CarParts p;
    auto part = [&](const char* name, GameObject* parent, const Vector3& at, const Vector3& size, const engine::MaterialRef& m) -> GameObject& {
        GameObject& g = box(s, prefix + name, parent, at, size, Color::white());
        if (m) g.getComponent<engine::Renderer>()->setMaterial(m);
        return g;
    };
    GameObject& chassis = point(s, prefix + "Chassis", &root, Vector3{});
    p.chassis = &chassis;
    p.body = &part("Body", &chassis, Vector3{0, -0.05f, 0}, Vector3{1.8f, 0.55f, 4.2f}, look.paint[0]);
    part("Hood", &chassis, Vector3{0, 0.24f, 1.35f}, Vector3{1.7f, 0.06f, 1.3f}, look.paint[2]);
    part("BootLid", &chassis, Vector3{0, 0.24f, -1.72f}, Vector3{1.7f, 0.06f, 0.8f}, look.paint[2]);
    part("Cabin", &chassis, Vector3{0, 0.5f, -0.25f}, Vector3{1.62f, 0.07f, 1.9f}, look.paint[1]);  // the roof
    for (float x : {-0.78f, 0.78f})
        for (float z : {0.62f, -1.15f}) part("Pillar", &chassis, Vector3{x, 0.36f, z}, Vector3{0.07f, 0.3f, 0.07f}, look.paint[1]);
    p.windshield = &part("Windshield", &chassis, Vector3{0, 0.36f, 0.66f}, Vector3{1.56f, 0.32f, 0.04f}, look.glass);
    p.windshield->transform().setLocalEulerAngles(Vector3{-25, 0, 0});
    part("RearWindow", &chassis, Vector3{0, 0.36f, -1.2f}, Vector3{1.56f, 0.3f, 0.04f}, look.glass);
    for (float x : {-0.8f, 0.8f}) part("SideWindow", &chassis, Vector3{x, 0.36f, -0.27f}, Vector3{0.03f, 0.28f, 1.7f}, look.glass);
    for (float x : {-0.6f, 0.6f}) {
        box(s, prefix + "HeadLight", &chassis, Vector3{x, 0.05f, 2.11f}, Vector3{0.36f, 0.14f, 0.04f}, Color{1, 0.97f, 0.8f, 1});
        box(s, prefix + "TailLight", &chassis, Vector3{x, 0.08f, -2.11f}, Vector3{0.34f, 0.12f, 0.04f}, Color{0.9f, 0.1f, 0.1f, 1});
    }
    box(s, prefix + "BumperF", &chassis, Vector3{0, -0.25f, 2.15f}, Vector3{1.84f, 0.14f, 0.12f}, Color{0.2f, 0.2f, 0.22f, 1});
    box(s, prefix + "BumperR", &chassis, Vector3{0, -0.25f, -2.15f}, Vector3{1.84f, 0.14f, 0.12f}, Color{0.2f, 0.2f, 0.22f, 1});
    part("PlateF", &chassis, Vector3{0, -0.25f, 2.22f}, Vector3{0.52f, 0.12f, 0.02f}, look.plate);
    part("PlateR", &chassis, Vector3{0, -0.08f, -2.13f}, Vector3{0.52f, 0.12f, 0.02f}, look.plate);
    if (lamp) {
        GameObject& l = point(s, prefix + "Lamp", &chassis, Vector3{0, 0.1f, 2.3f});
        auto& light = l.addComponent<engine::Light>(engine::LightType::Point);
        light.setIntensity(0.8f);
        light.setRange(9);
    }
    p.seat = &point(s, prefix + "Seat", &chassis, Vector3{-0.38f, -0.3f, -0.1f});
    p.exhaust = &point(s, prefix + "Exhaust", &chassis, Vector3{0.5f, -0.28f, -2.2f});
    p.shadow = &box(s, prefix + "GroundShadow", &root, Vector3{0, -0.74f, 0}, Vector3{1.9f, 0.01f, 4.3f}, Color{0, 0, 0, 0.35f});
    const float r = 0.36f;
    p.steerL = &point(s, prefix + "SteerL", &root, Vector3{-0.82f, -0.39f, 1.35f});
    p.steerR = &point(s, prefix + "SteerR", &root, Vector3{0.82f, -0.39f, 1.35f});
    p.frontSpin = &wheel(s, prefix + "WheelFL", p.steerL, Vector3{}, r, 0.24f, true);
    wheel(s, prefix + "WheelFR", p.steerR, Vector3{}, r, 0.24f, false);
    p.rearL = &wheel(s, prefix + "WheelRL", &root, Vector3{-0.82f, -0.39f, -1.35f}, r, 0.24f, true);
    p.rearR = &wheel(s, prefix + "WheelRR", &root, Vector3{0.82f, -0.39f, -1.35f}, r, 0.24f, true);
    p.tyres = {p.steerL, p.steerR, p.rearL, p.rearR};
    return p;
}

namespace {

Car& buildCar(City& c, const VehicleLayout& L, const Hud& hud, engine::Transform& follower) {
    engine::Scene& s = c.scene;
    MovPlayer& mov = *c.mov;
    GameObject& root = s.create("MyCar");
    root.setLayer(kVehicleLayer);
    root.transform().setPositionAndRotation(L.car.at + Vector3{0, kCarLift, 0}, Quaternion::Euler(0, L.car.yaw, 0));
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setMass(40);
    rb.setAngularDrag(1);
    for (float x : {-0.82f, 0.82f})
        for (float z : {-1.35f, 1.35f}) {
            auto& w = root.addComponent<engine::SphereCollider>();
            w.setRadius(0.36f);
            w.setCenter(Vector3{x, -0.39f, z});
        }
    boxOn(root, Vector3{1.8f, 1.05f, 4.3f}, Vector3{0, 0.22f, 0}, false);
    // The ground check and impact volume, just below the wheels and a little beyond the body.
    boxOn(root, Vector3{2.0f, 1.5f, 4.6f}, Vector3{0, -0.02f, 0}, true);
    auto& obst = root.addComponent<engine::NavMeshObstacle>();
    obst.setSize(Vector3{2.2f, 2, 4.6f});
    obst.setEnabled(false);

    // The player's car is blue with a white roof; a map car's look can take its place (Respveic).
    CarParts p = carModel(s, root, "Car", carLook("MyCar", "blue", "white"), true);
    auto& car = root.addComponent<Car>();
    car.cctr = c.cctr;
    car.tpc = c.avatar->getComponent<engine::ThirdPersonController>();
    car.fLook = mov.fLook;
    car.euT = &c.avatar->transform();
    GameObject& door = ownTrigger(s, "CarDoor", &root, Vector3{-1.7f, 0, 0}, Vector3{3.2f, 2.4f, 2.6f}, "EnterCar");
    car.enterCol = door.getComponent<engine::Collider>();
    car.crashCol = &point(s, "CarCrashPoint", &root, Vector3{0, 0.1f, 2.3f}).transform();
    car.sai = {&point(s, "CarExitDoor", &root, Vector3{-1.7f, -0.7f, 0.2f}).transform(),
               &point(s, "CarExitCrash", &root, Vector3{-3.2f, -0.7f, 2.5f}).transform()};
    car.outPos = L.carOut;
    car.rb = &rb;
    car.rbC = {rc::None, rc::FreezeRotationX | rc::FreezeRotationZ, rc::FreezeAll};
    car.carT = &root.transform();
    car.chassi = &p.chassis->transform();
    car.baseR = {&p.steerL->transform(), &p.steerR->transform(), &p.frontSpin->transform()};
    car.rod = {&p.rearL->transform(), &p.rearR->transform()};
    car.points = {nullptr, nullptr, &point(s, "CarDriverPoint", &root, Vector3{-0.38f, -1.67f, -0.1f}).transform()};
    car.trigEx = {&follower};
    car.euAnim = c.anim;
    car.camVeic = mov.camPack.size() > 3 && mov.camPack[3] ? mov.camPack[3]->getComponent<engine::Camera>() : nullptr;
    // The driver stays in view through the glass: both masks see every layer.
    car.cull = {0xffffffffu, 0xffffffffu};
    auto& engineSrc = root.addComponent<engine::AudioSource>();
    engineSrc.setClip(engine::AudioClip::make("CarEngine", 1.0f, engine::SoundKind::Tone, 70));
    engineSrc.setLoop(true);
    engineSrc.setPlayOnEnable(true);
    engineSrc.setVolume(0);
    engineSrc.setPitch(0.4f);
    engineSrc.setMaxDistance(40);
    engineSrc.setEnabled(false);
    GameObject& crashGo = point(s, "CarCrashSound", &root, Vector3{});
    auto& crashSrc = crashGo.addComponent<engine::AudioSource>();
    car.som = {engine::AudioClip::make("CarCrash1", 0.7f, engine::SoundKind::Noise, 160),
               engine::AudioClip::make("CarCrash2", 0.9f, engine::SoundKind::Noise, 110)};
    crashSrc.setClip(car.som[0]);
    crashSrc.setEnabled(false);
    car.aud = {&engineSrc, &crashSrc};
    car.img = hud.img;
    for (const char* n : kCarSprites) car.sptCar.emplace_back(n);
    car.btn = {hud.btn[0], hud.btn[1], hud.btn[2], hud.btn[3]};
    car.ai.assign(5, nullptr);  // the traffic cars' bodies come with the traffic
    car.fx = {puff("CarCrashFx", PrimitiveMesh::Sphere, 1.4f, Color{0.55f, 0.5f, 0.45f, 0.6f}, 0.9f),
              puff("CarHitFx", PrimitiveMesh::Sphere, 0.5f, Color{1, 0.9f, 0.5f, 0.9f}, 0.4f), engine::Template(),
              puff("CarGlassFx", PrimitiveMesh::Box, 0.25f, Color{0.8f, 0.9f, 1, 0.8f}, 0.8f)};
    car.vidro = p.windshield->getComponent<engine::Renderer>();
    car.texVidro = material("CarWindshieldCracked", kCracked);

    // The parked marker over the car, like the bicycle's.
    GameObject& marker = point(s, "CarMarker", &root, Vector3{0, 1.9f, 0});
    GameObject& spinner = markerRing(s, "CarMarker", marker, 0.3f, 0.1f);
    GameObject& ground = *p.shadow;

    // The nitro flame at the exhaust, spun by the camera while a charge burns.
    GameObject& flames = point(s, "CarNitroFlames", p.exhaust, Vector3{});
    GameObject& flame = mesh(s, "CarNitroFlame", &flames, PrimitiveMesh::Capsule, Vector3{0, 0, -0.35f}, Vector3{0.22f, 0.4f, 0.22f},
                             Color{0.3f, 0.6f, 1, 0.85f});
    flame.transform().setLocalEulerAngles(Vector3{90, 0, 0});
    flames.setActive(false);

    // Canvas 7: the car's own controls, in a group the car shows while it is driven.
    GameObject& group = panel(s, "CarControls", c.canv[7]).gameObject();
    engine::ui::Button& exit = button(s, "CarGetOut", &group, kTopRight, {-220, -80}, {90, 90}, kButton, nullptr, "CarGetOut");
    UI_BIND(exit.onClick, &car, Car, CarSai);
    engine::ui::Button& nitroBtn = button(s, "CarNitro", &group, kBottomRight, {-400, 110}, {110, 110}, kButton, nullptr, "NitroIcon");
    UI_BIND(nitroBtn.onClick, &car, Car, NitroOn);
    engine::ui::Button& rev = button(s, "CarRev", &group, kBottomRight, {-400, 240}, {90, 90}, kButton, nullptr, "RevIcon");
    UI_BIND(rev.onClick, &car, Car, GasEx);
    engine::ui::Image& barBack = image(s, "CarGasBack", &group, kTop, {20, -160}, {200, 34}, Color{0, 0, 0, 0.5f});
    barBack.setRaycastTarget(false);
    engine::ui::Image& bar = image(s, "CarGasBar", &barBack.gameObject(), kCentre, {0, 0}, {190, 24}, Color{0.3f, 0.7f, 1, 1});
    bar.type = engine::ui::Image::Type::Filled;
    bar.setRaycastTarget(false);
    bar.setFillAmount(0);
    car.barGas = &bar;
    car.quantNitro = &label(s, "CarNitroCount", &group, kTop, {-130, -160}, {90, 40}, 26, "X 8");
    car.cor = {Color{1, 0.6f, 0.2f, 1}, Color{0.3f, 0.7f, 1, 1}};
    group.setActive(false);
    car.nitroPack = {&nitroBtn.gameObject(), &flames};

    car.obj = {c.avatarFigure.root, c.avatar, p.seat, &ground, &marker, &spinner, &exit.gameObject(), &group};

    // The tyres: dust and the touch-down sound, each on a trigger of its own.
    auto tyreClips = std::vector<engine::AudioClipRef>{engine::AudioClip::make("TyreEarth", 0.3f, engine::SoundKind::Noise, 300),
                                                       engine::AudioClip::make("TyreHard", 0.25f, engine::SoundKind::Noise, 600),
                                                       engine::AudioClip::make("TyreSplash", 0.5f, engine::SoundKind::Noise, 1200)};
    for (std::size_t k = 0; k < p.tyres.size(); ++k) {
        GameObject& t = ownTrigger(s, "CarTyre", p.tyres[k], Vector3{0, -0.3f, 0}, Vector3{0.3f, 0.16f, 0.5f});
        auto& pneu = t.addComponent<Pneu>();
        pneu.roda = &t.transform();
        pneu.fx = {puff("TyreDust", PrimitiveMesh::Sphere, 0.6f, Color{0.8f, 0.75f, 0.65f, 0.3f}, 0.7f),
                   puff("TyreSplashFx", PrimitiveMesh::Sphere, 0.7f, Color{0.5f, 0.7f, 1, 0.6f}, 0.6f)};
        auto& src = t.addComponent<engine::AudioSource>();
        src.setEnabled(false);
        pneu.aud = &src;
        pneu.som = tyreClips;
    }
    // An obstacle for the pedestrians while it is on screen.
    p.body->addComponent<VisibleCar>().obst = &obst;
    ownTrigger(s, "CarScriptOn", &root, Vector3{0, 2, 0}, Vector3{44, 12, 44});

    return car;
}

// ---- the vehicle camera ---------------------------------------------------------------------

CamVeic& buildCamera(City& c, Bike& bike, Car& car, engine::Transform& follower) {
    engine::Scene& s = c.scene;
    MovPlayer& mov = *c.mov;
    GameObject& boom = point(s, "VehBoom", &follower.gameObject(), Vector3{0, 1.4f, 0.6f});
    GameObject& yaw = point(s, "VehYaw", &boom, Vector3{});
    GameObject& pitch = point(s, "VehPitch", &yaw, Vector3{});
    GameObject& arm = point(s, "VehArm", &pitch, Vector3{});
    GameObject& follow = point(s, "VehFollowMount", &arm, Vector3{0, 0.9f, -3.4f});
    GameObject& bikeLook = point(s, "VehBikeLook", &arm, Vector3{0, 0.3f, 0});
    GameObject& carLook = point(s, "VehCarLook", &arm, Vector3{0, 0.6f, 0});
    // The probe: a thin bar from the boom back past the camera, turning all the time.
    GameObject& probe = point(s, "VehProbe", &boom, Vector3{});
    boxOn(probe, Vector3{0.3f, 0.6f, 3.2f}, Vector3{0, 0.4f, -1.6f}, true);
    probe.addComponent<engine::Rigidbody>().setIsKinematic(true);

    GameObject* rig = mov.camPack.size() > 3 ? mov.camPack[3] : nullptr;
    auto& cv = probe.addComponent<CamVeic>();
    cv.cam = rig ? rig->getComponent<engine::Camera>() : nullptr;
    cv.posP = rig ? rig->getComponent<engine::PostEffect>() : nullptr;
    if (rig) {
        rig->transform().setParent(&follow.transform(), false);
        rig->transform().setLocalPosition(Vector3{});
        if (auto* lens = rig->getComponent<engine::LensRig>()) lens->settleRate = 4;
    }
    // The camera button: back to following at once; its mark lights up.
    // Above the vehicle camera stick, in a frame held at the right edge as the stick's is.
    GameObject& right = frame(s, "VehCamResetFrame", c.canv[6], Vector2{1, 0.5f}).gameObject();
    engine::ui::Button& troca = button(s, "VehCamReset", &right, kCentre, {450, 120}, {70, 70}, kButton, nullptr, "CamFollowIcon");
    UI_BIND(troca.onClick, &cv, CamVeic, TrocaCam);
    engine::ui::Image& mark = image(s, "VehCamResetMark", &troca.gameObject(), kCentre, {0, 0}, {26, 26}, Color{1, 0.85f, 0.2f, 1}, "Dot");
    mark.setRaycastTarget(false);
    mark.gameObject().setActive(false);
    cv.camTroca = {&troca.gameObject(), &mark.gameObject()};
    cv.camGo = {rig, &follow, &bikeLook, &carLook};
    cv.camB = &boom.transform();
    cv.camT = &arm.transform();
    cv.mouseH = &yaw.transform();
    cv.mouseV = &pitch.transform();
    cv.anim = c.anim;
    cv.colT = &probe.transform();
    GameObject* flames = s.findByName("CarNitroFlames");
    cv.ng = flames ? &flames->transform() : nullptr;
    cv.tgt = {bike.bkT, &point(s, "BikeCamAnchor", &bike.gameObject(), Vector3{0.4f, 0.8f, -0.5f}).transform(), car.carT,
              &point(s, "CarCamAnchor", &car.gameObject(), Vector3{0, 2.2f, -5}).transform()};
    return cv;
}

}  // namespace

void buildVehicles(City& c) {
    engine::Scene& s = c.scene;
    if (!c.avatar || !c.mov || !c.canv[6] || !c.canv[7]) return;
    const VehicleLayout& L = vehicleLayout(c.layout.map);
    c.avatar->setLayer(kPlayerLayer);
    engine::Physics::ignoreLayerCollision(kPlayerLayer, kVehicleLayer);
    if (c.anim) riderStates(*c.anim);

    Hud hud = driveButtons(c);
    // One follower for whichever vehicle is ridden: the camera boom hangs from it.
    GameObject& follower = s.create("VehicleFollower");
    follower.transform().setPositionAndRotation(L.bike[0].at, Quaternion::Euler(0, L.bike[0].yaw, 0));
    Bike& bike = buildBike(c, L, hud);
    bike.trigEx = &follower.transform();
    Car& car = buildCar(c, L, hud, follower.transform());
    // Each shared button drives both vehicles; only the one whose pictures it shows acts.
#define BIND_BOTH(k, On, Off)                                  \
    UI_BIND(hud.buttons[k]->onPress, &bike, Bike, On);         \
    UI_BIND(hud.buttons[k]->onPress, &car, Car, On);           \
    UI_BIND(hud.buttons[k]->onRelease, &bike, Bike, Off);      \
    UI_BIND(hud.buttons[k]->onRelease, &car, Car, Off)
    BIND_BOTH(0, AcelOn, AcelOff);
    BIND_BOTH(1, BackOn, BackOff);
    BIND_BOTH(2, RightOn, RightOff);
    BIND_BOTH(3, LeftOn, LeftOff);
#undef BIND_BOTH
    buildCamera(c, bike, car, follower.transform());
}

void linkVehicles(City& c) {
    engine::Scene& s = c.scene;
    // The inventory's enter buttons: the mount button also shows the bicycle's own buttons and hides
    // its parked look (the bicycle puts them back whenever it is not ridden).
    auto clickOf = [&](const char* name) {
        GameObject* g = s.findByName(name);
        return g ? g->getComponent<engine::ui::Button>() : nullptr;
    };
    if (auto* bike = s.findComponent<Bike>())
        if (auto* b = clickOf("BikeEnterButton")) {
            UI_BIND(b->onClick, bike, Bike, BikeEntra);
            GameObject* shows[2] = {slots::at(bike->obj, 8), slots::at(bike->obj, 9)};
            GameObject* hides = slots::at(bike->obj, 7);
            b->onClick.bind("GameObject::SetActive", [shows, hides] {
                for (GameObject* g : shows) slots::show(g, true);
                slots::show(hides, false);
            });
        }
    if (auto* car = s.findComponent<Car>())
        if (auto* b = clickOf("CarEnterButton")) UI_BIND(b->onClick, car, Car, CarEntra);
    auto* cv = s.findComponent<CamVeic>();
    if (cv) cv->joy = c.vehicleLookKnob;
    // The keys leave a flag alone while its button is held.
    static const char* const kDriveButtons[5] = {"DriveAccel", "DriveBack", "DriveRight", "DriveLeft", "BikeWheelie"};
    if (auto* keys = s.findComponent<PcJoy>())
        for (std::size_t k = 0; k < keys->btnVeic.size() && k < 5; ++k)
            if (GameObject* g = s.findByName(kDriveButtons[k])) keys->btnVeic[k] = g->getComponent<engine::ui::RectTransform>();
    // The bicycle's spot in each area, where the respawn point follows the player.
    if (auto* save = s.findComponent<Save>()) {
        const VehicleLayout& L = vehicleLayout(c.layout.map);
        GameObject& spots = s.create("BikeSpots");
        save->bkResp.resize(13, nullptr);
        for (int n = 1; n <= 12; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "BikeSpot%02d", n);
            const VehicleSpot& v = L.bike[static_cast<std::size_t>(n)];
            GameObject& g = point(s, name, &spots, v.at);
            g.transform().setEulerAngles(Vector3{0, v.yaw, 0});
            save->bkResp[static_cast<std::size_t>(n)] = &g.transform();
        }
    }
}

}  // namespace scenes::city
