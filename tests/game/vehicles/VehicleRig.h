/*
 * Builds small worlds in which a Bike or a Car can be driven step by step, with its fields filled
 * by hand from parts made on the spot. A rig creates its TestWorld first, then the player and the
 * buttons inside it, then the vehicle body, and last wires all of these into the component. The
 * constructors stop there: awake() is a separate call, so a test can still change the wiring
 * before it, while mount() and enter() make that call themselves before starting the ride. Results
 * are read back through the rig, from the effect counters, the button scales, the position or the
 * windshield's renderer.
 */
#pragma once
// Small rigs of the bicycle and the car for the component tests: a body with its colliders, the
// rider with an animator that has the riding states, the four shared drive buttons (and the
// wheelie's), and effect templates that count what they make. A rig floats without gravity unless
// asked, so its speeds are the driving model's alone; `ground()` gives it a street to stand on.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/kite/MovPlayer.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"

namespace vtest {

using engine::GameObject;
using engine::Vector3;
namespace rc = engine::RigidbodyConstraints;

// Length of one physics step in seconds, so 25 steps last 0.5 s and a speed of 10 covers 0.2 units
// in a step.
constexpr float kH = 0.02f;

// Counts the copies a template made.
inline engine::Template counted(const char* name, int& count) {
    // The factory holds a reference to the counter and the bare name pointer, so both must outlive
    // every copy of the template. String literals and counters that are members of the rig meet
    // this.
    return engine::Template(name, [name, &count](engine::Scene& s) -> GameObject& {
        ++count;
        return s.create(name);
    });
}

// A collider tagged or named as something a vehicle meets, far from everything (tests hand it to the
// vehicle's trigger callback the way the engine does).
inline engine::Collider& thing(TestWorld& w, const std::string& name, const char* tag = nullptr) {
    GameObject& g = w.create(name);
    g.transform().setPosition({1000, 1000, 1000});
    // Without a tag the object keeps its default one and can be told apart by name only.
    if (tag) g.setTag(engine::Tag(tag));
    return g.addComponent<engine::BoxCollider>();
}

// A street: a static box tagged "Chao" whose top is at height 21.
inline GameObject& ground(TestWorld& w, const char* tag = "Chao") {
    // The tag is part of the name, so streets with different tags in one world can be found
    // separately.
    GameObject& g = w.create(std::string("Ground") + tag);
    g.setTag(engine::Tag(tag));
    // The box is 2 high and centred at 20, which puts its top at 20 + 1 = 21.
    g.transform().setPosition({0, 20, 0});
    g.addComponent<engine::BoxCollider>().setSize({200, 2, 200});
    return g;
}

// The player: a transform with a character controller, an animator with the riding states, and the
// on-foot camera rig the vehicles narrow.
struct Player {
    // The order of these members matters: av is created first because the controller, the animator
    // and the figure's parent all come from it.
    GameObject& av;
    engine::CharacterController& cctr;
    engine::Animator& anim;
    GameObject& figure;
    engine::OrbitRig& fLook;

    explicit Player(TestWorld& w)
        : av(w.create("Player")),
          cctr(av.addComponent<engine::CharacterController>()),
          anim(av.addComponent<engine::Animator>()),
          figure(w.create("Figure", &av)),
          fLook(w.create("FootRig").addComponent<engine::OrbitRig>()) {
        av.transform().setPosition({-30, 21, 0});
        // A scale other than 1 lets a test notice when getting on or off resets the player's size.
        av.transform().setLocalScale({0.3f, 0.3f, 0.3f});
        using engine::AnimCondition;
        anim.addState(0, "Idle");
        // Both turning states need BkAct at 1 and a BkDir strictly beyond 0.3 to one side; at 0.3
        // exactly, or anywhere between the two limits, neither condition holds.
        anim.addState(0, "BikeViraD", {AnimCondition::eq("BkAct", 1), AnimCondition::gt("BkDir", 0.3f)});
        anim.addState(0, "BikeViraE", {AnimCondition::eq("BkAct", 1), AnimCondition::lt("BkDir", -0.3f)});
        // Layer 3 has to exist before the pedalling states below are added to it.
        for (int l = 1; l <= 3; ++l) anim.addLayer("L" + std::to_string(l), 0);
        anim.addState(3, "Fora");
        anim.addState(3, "Pedala", {AnimCondition::eq("Pedala", 2)});
        anim.addState(3, "Parou", {AnimCondition::eq("Pedala", 3)});
        anim.addState(3, "Tras", {AnimCondition::eq("Pedala", 4)});
        fLook.setFieldOfView(60);
    }
};

// The four shared drive buttons and the wheelie button, with the bicycle's and the car's pictures.
struct Buttons {
    std::vector<engine::ui::RectTransform*> btn;
    std::vector<engine::ui::Image*> img;
    std::vector<engine::ui::Sprite> bike{engine::ui::Sprite("B0"), engine::ui::Sprite("B1"), engine::ui::Sprite("B2"),
                                         engine::ui::Sprite("B3")};
    std::vector<engine::ui::Sprite> car{engine::ui::Sprite("C0"), engine::ui::Sprite("C1"), engine::ui::Sprite("C2"),
                                        engine::ui::Sprite("C3")};

    explicit Buttons(TestWorld& w) {
        for (int k = 0; k < 5; ++k) {
            GameObject& g = w.create("Drive" + std::to_string(k));
            auto& rt = engine::ui::ensureRectTransform(g);
            rt.setLocalScale({1, 1, 0});
            btn.push_back(&rt);
            // The fifth button, index 4, gets no picture, so img has four entries while btn has
            // five.
            if (k < 4) {
                auto& im = g.addComponent<engine::ui::Image>();
                im.setSprite(bike[static_cast<std::size_t>(k)]);
                img.push_back(&im);
            }
        }
    }
    // A held button is recognised by its x scale being exactly 0.9. The comparison has no
    // tolerance, so a scale that only comes close reads as released. Valid for k from 0 to 4.
    bool held(int k) const { return btn[static_cast<std::size_t>(k)]->localScale().x == 0.9f; }
};

// The world comes first among the members because everything after it is created in it, and it is
// destroyed last, after the references into it. The effect templates refer to this object's own
// counters, so a rig must stay where it was built: a copy's templates would still count into the
// first one.
struct BikeRig {
    TestWorld w;
    Player player{w};
    Buttons buttons{w};
    GameObject& root;
    engine::Rigidbody& rb;
    Bike* bike = nullptr;
    GameObject* seat = nullptr;
    engine::Transform* crank = nullptr;
    int sparks = 0, crashFx = 0;

    // The bicycle with its origin at this height (gravity on: it stands on a street).
    explicit BikeRig(float height = 25, bool gravity = false)
        : root(w.create("MyBike")), rb(root.addComponent<engine::Rigidbody>()) {
        root.transform().setPosition({0, height, 0});
        rb.setUseGravity(gravity);
        rb.setConstraints(rc::FreezeRotation);
        // Two wheel spheres, one near the origin and one 1.05 ahead. Their lowest point is 0.16 +
        // 0.34 = 0.5 below the origin, so a bicycle standing on ground() has its origin at height
        // 21.5.
        for (float z : {-0.05f, 1.0f}) {
            auto& s = root.addComponent<engine::SphereCollider>();
            s.setRadius(0.34f);
            s.setCenter({0, -0.16f, z});
        }
        auto& parked = root.addComponent<engine::BoxCollider>();
        parked.setSize({0.3f, 0.7f, 1.6f});
        // The trigger encloses both wheels: it spans z from -0.47 to 1.43 against the spheres'
        // -0.39 to 1.34, and reaches 0.53 down, slightly below their 0.5.
        auto& trig = root.addComponent<engine::BoxCollider>();
        trig.setIsTrigger(true);
        trig.setSize({0.5f, 1.1f, 1.9f});
        trig.setCenter({0, 0.02f, 0.48f});
        GameObject& frame = w.create("Frame", &root);
        seat = &w.create("Seat", &frame);
        GameObject& c = w.create("Crank", &frame);
        c.transform().setLocalEulerAngles({0, 90, 0});
        crank = &c.transform();
        auto& src = root.addComponent<engine::AudioSource>();
        bike = &root.addComponent<Bike>();
        Bike& b = *bike;
        b.bkT = &root.transform();
        b.euT = &player.av.transform();
        b.bkPoint = &w.create("RiderPoint", &root).transform();
        // The follower has no parent, so it moves only when code moves it, not along with the
        // bicycle.
        b.trigEx = &w.create("Follower").transform();
        b.pePos = crank;
        b.euAnim = &player.anim;
        b.cctr = &player.cctr;
        // The lists here and below are filled by position, so a part's index matters and
        // reordering them changes which part the bicycle uses.
        b.rod = {&w.create("Rear", &root).transform(), &w.create("Front", &frame).transform(),
                 &w.create("Sparks", &root).transform(), &frame.transform()};
        b.pdvAnim = &c.addComponent<engine::Animator>();
        b.guiAnim = &w.create("Bar", &frame).addComponent<engine::Animator>();
        b.rb = &rb;
        b.colBk = {&parked};
        b.btn = buttons.btn;
        b.fLook = &player.fLook;
        // Each entry is stricter than the one before: rotation locked, then height as well, then
        // everything. The first equals the constraints the body starts with.
        b.rbC = {rc::FreezeRotation, rc::FreezeRotation | rc::FreezePositionY, rc::FreezeAll};
        // Dust and stars share one counter, so a crash that makes one of each raises crashFx by 2.
        b.fx = {counted("Spark", sparks), counted("Dust", crashFx), counted("Stars", crashFx)};
        b.aud = &src;
        b.img = buttons.img;
        b.sptBike = buttons.bike;
        b.celin = &w.create("Stand", &root).transform();
        b.obj = {&player.figure, &player.av, seat, &w.create("Grounded"), &w.create("NoWheelie"), &w.create("Marker"),
                 &w.create("Spinner"), &w.create("Parked"), &w.create("WheelieButton"), &w.create("OffButton")};
    }

    void awake() { w.awake(); }
    // Mounted and ridden, the rider seated.
    void mount() {
        // The components must be awake before the ride starts; the 25 steps then give the mounting
        // half a second to finish.
        awake();
        bike->BikeEntra();
        w.steps(25);
    }
    // The bicycle starts at z = 0 facing along z, so this is also the distance ridden while it
    // goes straight.
    float z() const { return root.transform().position().z; }
};

struct CarRig {
    TestWorld w;
    Player player{w};
    Buttons buttons{w};
    GameObject& root;
    engine::Rigidbody& rb;
    Car* car = nullptr;
    engine::Camera* cam = nullptr;
    // The intact windshield material, kept here so a test can compare it with what the renderer
    // shows after a crash.
    engine::MaterialRef glass = engine::Material::create("Glass", engine::Color::white());
    engine::Renderer* windshield = nullptr;
    int crashFx = 0, hitFx = 0, exitFx = 0;

    explicit CarRig(float height = 25, bool gravity = false)
        : root(w.create("MyCar")), rb(root.addComponent<engine::Rigidbody>()) {
        root.transform().setPosition({0, height, 0});
        rb.setUseGravity(gravity);
        // Half the height is 0.7, so a car resting on ground() has its origin at 21.7. The trigger
        // below extends past this box by 0.1 at the sides, top and bottom and by 0.2 at each end.
        auto& body = root.addComponent<engine::BoxCollider>();
        body.setSize({1.8f, 1.4f, 4.2f});
        auto& trig = root.addComponent<engine::BoxCollider>();
        trig.setIsTrigger(true);
        trig.setSize({2, 1.6f, 4.6f});
        car = &root.addComponent<Car>();
        Car& c = *car;
        c.cctr = &player.cctr;
        c.fLook = &player.fLook;
        c.euT = &player.av.transform();
        c.obj = {&player.figure, &player.av, &w.create("Seat", &root), &w.create("Contact"), &w.create("Marker"),
                 &w.create("Spinner"), &w.create("ExitButton"), &w.create("CarControls")};
        c.enterCol = &w.create("Door", &root).addComponent<engine::BoxCollider>();
        c.enterCol->setIsTrigger(true);
        c.crashCol = &w.create("CrashPoint", &root).transform();
        GameObject& door = w.create("ExitDoor", &root);
        // The car's side is 0.9 from its middle, so this exit lies 1.1 clear of it on the left,
        // level with the underside of the body. The crash exit is further out, 3.1 clear, and 2
        // ahead, so the two ways out can be told apart by position.
        door.transform().setLocalPosition({-2, -0.7f, 0});
        GameObject& crash = w.create("ExitCrash", &root);
        crash.transform().setLocalPosition({-4, -0.7f, 2});
        c.sai = {&door.transform(), &crash.transform()};
        c.outPos = {50, 30, 50};
        c.rb = &rb;
        c.rbC = {rc::None, rc::FreezeRotationX | rc::FreezeRotationZ, rc::FreezeAll};
        c.carT = &root.transform();
        GameObject& chassis = w.create("Chassis", &root);
        c.chassi = &chassis.transform();
        // The two steering pivots ride on the car, but the front-left wheel has no parent and must
        // be moved by code.
        c.baseR = {&w.create("SteerL", &root).transform(), &w.create("SteerR", &root).transform(),
                   &w.create("WheelFL").transform()};
        c.rod = {&w.create("WheelRL", &root).transform(), &w.create("WheelRR", &root).transform()};
        // The first two slots are null; DriverPoint has to sit at index 2.
        c.points = {nullptr, nullptr, &w.create("DriverPoint", &root).transform()};
        c.trigEx = {&w.create("Follower").transform()};
        c.euAnim = &player.anim;
        GameObject& lens = w.create("VehicleLens");
        cam = &lens.addComponent<engine::Camera>();
        // The vehicle camera starts switched off, so a test can see whether entering the car turns
        // it on.
        cam->setEnabled(false);
        cam->setFieldOfView(60);
        c.camVeic = cam;
        // The first mask keeps all 32 layers, the second drops the top eight.
        c.cull = {0xffffffffu, 0x00ffffffu};
        c.aud = {&root.addComponent<engine::AudioSource>(), &w.create("CrashSound", &root).addComponent<engine::AudioSource>()};
        c.som = {engine::AudioClip::make("Crash1", 0.5f), engine::AudioClip::make("Crash2", 0.5f)};
        c.img = buttons.img;
        c.sptCar = buttons.car;
        c.btn = {buttons.btn[0], buttons.btn[1], buttons.btn[2], buttons.btn[3]};
        // Slot 0 stays null so that TrafficCar1 to TrafficCar4 sit at the index of their own
        // number. All four stand at the same far-off spot.
        c.ai.assign(5, nullptr);
        for (int k = 1; k <= 4; ++k) c.ai[static_cast<std::size_t>(k)] = &thing(w, "TrafficCar" + std::to_string(k));
        // The empty template fills index 2 and counts nothing; it keeps ExitFx at index 3.
        c.fx = {counted("CrashFx", crashFx), counted("HitFx", hitFx), engine::Template(), counted("ExitFx", exitFx)};
        c.nitroPack = {&w.create("NitroButton"), &w.create("NitroFlames")};
        GameObject& bar = w.create("GasBar");
        c.barGas = &bar.addComponent<engine::ui::Image>();
        c.barGas->setFillAmount(0);
        c.cor = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
        GameObject& glassGo = w.create("Windshield", &chassis);
        windshield = &glassGo.addComponent<engine::MeshRenderer>();
        // The renderer starts with the intact glass; the cracked material is handed to the car
        // separately, so a swap shows up as a changed material name.
        windshield->setMaterial(glass);
        c.vidro = windshield;
        c.texVidro = engine::Material::create("Cracked", engine::Color::black());
    }

    void awake() { w.awake(); }
    // In the car with its pictures on the buttons.
    void enter() {
        // Same order as the bicycle's mount: wake first, then enter, then half a second of steps
        // before a test looks at the buttons.
        awake();
        car->CarEntra();
        w.steps(25);
    }
};

}  // namespace vtest
