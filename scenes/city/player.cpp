// The player avatar: the mode director with its walking controller, character controller and
// animator, the cameras and rigs it switches, and the small followers and sensors it carries.
#include "engine/anim/Animator.h"
#include "engine/anim/Cloth.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/LensRig.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/PostEffect.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Rag.h"
#include "game/kite/Roupa.h"
#include "game/shared/Names.h"
#include "scenes/city/CityParts.h"

using engine::PrimitiveMesh;

namespace scenes::city {

namespace {

// The avatar is modelled at 1/0.3 of its world size, so its own units are the ones the director's
// fixed numbers (controller radius 2.6, follow point heights) were tuned in.
constexpr float kAvatarScale = 0.3f;

GameObject& limbSet(engine::Scene& s, const char* prefix, GameObject* parent, std::vector<GameObject*>& limbs,
                    std::vector<engine::Collider*>& cols, std::vector<engine::Rigidbody*>& bodies) {
    GameObject& set = s.create(std::string(prefix) + "Limbs", parent);
    const Vector3 at[4] = {{-1.5f, 4, 0}, {1.5f, 4, 0}, {-0.6f, 1.2f, 0}, {0.6f, 1.2f, 0}};
    for (int i = 0; i < 4; ++i) {
        GameObject& l = mesh(s, std::string(prefix) + "Limb" + std::to_string(i), &set, PrimitiveMesh::Capsule, at[i],
                             Vector3{0.8f, 2, 0.8f}, Color{0.9f, 0.75f, 0.6f, 1});
        limbs.push_back(&l);
        // The limbs are the ragdoll's bodies; the figure shows the fall.
        l.getComponent<engine::Renderer>()->setEnabled(false);
        if (i < 3) {
            auto& c = l.addComponent<engine::CapsuleCollider>();
            c.setEnabled(false);
            cols.push_back(&c);
            auto& rb = l.addComponent<engine::Rigidbody>();
            rb.setIsKinematic(true);
            bodies.push_back(&rb);
        }
        l.setActive(false);
    }
    return set;
}

}  // namespace

void buildPlayer(City& c) {
    engine::Scene& s = c.scene;
    const Layout& L = c.layout;

    // Cameras first: the main camera and the rig driver.
    GameObject& camGo = s.create("MainCamera");
    camGo.setTag(Tags::MainCamera);
    auto& mainCam = camGo.addComponent<engine::Camera>();
    mainCam.setFarClipPlane(1200);
    auto& post1 = camGo.addComponent<engine::PostEffect>("MobilePost");
    c.mainCamera = &mainCam;
    GameObject& driverGo = s.create("RigDriver");
    auto& driver = driverGo.addComponent<engine::CameraRigDriver>();

    // The avatar.
    GameObject& av = s.create("Player");
    av.setTag(Tags::Player);
    av.transform().setPosition(L.playerStart);
    av.transform().setEulerAngles(Vector3{0, L.playerYaw, 0});
    av.transform().setLocalScale(Vector3{kAvatarScale, kAvatarScale, kAvatarScale});
    c.avatar = &av;
    auto& cctr = av.addComponent<engine::CharacterController>();
    cctr.setRadius(2.6f);
    cctr.setHeight(6);
    cctr.setCenter(Vector3{0, 3, 0});
    cctr.setStepOffset(1.0f);
    c.cctr = &cctr;
    auto& colT = av.addComponent<engine::BoxCollider>();
    colT.setIsTrigger(true);
    colT.setSize(Vector3{2, 6, 2});
    colT.setCenter(Vector3{0, 0.28f, 1});
    auto& inp = av.addComponent<engine::ThirdPersonInput>();
    auto& anim = av.addComponent<engine::Animator>();
    c.anim = &anim;
    // Layer 0 states the director and the rod read; layers 1 (kite arms) and 2 (upper body).
    anim.addState(0, "Idle", nullptr);
    anim.addState(0, "AndaTras", {engine::AnimCondition::eq("ExY", -1)});
    anim.addState(0, "InAir", {engine::AnimCondition::isFalse("Grounded")});
    anim.addLayer("Kite", 1);
    anim.addLayer("Upper", 0);
    anim.addParameter("Grounded", engine::AnimParamType::Bool, 1);
    auto& tpc = av.addComponent<engine::ThirdPersonController>();
    tpc.controller = &cctr;
    tpc.input = &inp;
    tpc.animator = &anim;
    tpc.view = &camGo.transform();
    auto& mov = av.addComponent<MovPlayer>();
    c.mov = &mov;

    // The body: a jointed figure in the avatar's own units (its feet at the origin, 6.3 tall), posed
    // from the animator; the dressing room puts the clothes on its joints.
    const Color skin{0.9f, 0.75f, 0.6f, 1};
    c.avatarFigure = buildFigure(s, "", &av, 6.3f,
                                 figureLook("Avatar", skin, Color{0.2f, 0.12f, 0.05f, 1}, skin, skin, Color{0.3f, 0.2f, 0.1f, 1}));
    auto& pose = av.addComponent<FigurePose>();
    pose.figure = c.avatarFigure;
    pose.anim = &anim;
    pose.player = true;
    c.avatarPose = &pose;
    GameObject& head = c.avatarFigure.headPart->gameObject();
    for (const char* n : {"Eyes", "Mouth", "Brows"}) {
        GameObject& f = s.create(n, &head);
        mov.rostoAni.push_back(&f.addComponent<engine::Animator>());
    }
    mov.rostoRen = c.avatarFigure.headPart;

    // Clothes with the cloth wind.
    GameObject& clothes = mesh(s, "Clothes", &av, PrimitiveMesh::Cylinder, Vector3{0, 3.6f, 0},
                               Vector3{2.6f, 1.6f, 2.6f}, Color{0.9f, 0.2f, 0.2f, 1});
    // The cloth carries the wind's sway for the clothing; the figure's own pieces are what shows.
    clothes.getComponent<engine::Renderer>()->setEnabled(false);
    auto& cloth = clothes.addComponent<engine::Cloth>();
    auto& coli = clothes.addComponent<engine::BoxCollider>();
    coli.setIsTrigger(true);
    coli.setSize(Vector3{0.02f, 0.02f, 0.02f});
    clothes.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& roupa = clothes.addComponent<Roupa>();
    roupa.eu = &av.transform();
    roupa.roupa = &cloth;
    roupa.inp = &inp;
    roupa.coli = &coli;

    GameObject& shadow = mesh(s, "FakeShadow", &av, PrimitiveMesh::Quad, Vector3{0, 0.05f, 0}, Vector3{4, 4, 1},
                              Color{0, 0, 0, 0.4f});
    shadow.transform().setLocalEulerAngles(Vector3{90, 0, 0});
    GameObject& steps = s.create("Footsteps", &av);
    auto& audPass = steps.addComponent<engine::AudioSource>();
    audPass.setClip(engine::AudioClip::make("Steps", 0.4f, engine::SoundKind::Noise, 200));
    audPass.setLoop(true);
    audPass.setVolume(0.3f);
    GameObject& reach = s.create("AuxInv", &av);
    reach.transform().setLocalPosition(Vector3{0, 3, 0});
    reach.addComponent<engine::SphereCollider>().setIsTrigger(true);
    reach.getComponent<engine::SphereCollider>()->setRadius(5);
    reach.addComponent<engine::Rigidbody>().setIsKinematic(true);

    // Points on the avatar.
    Vector3 handR{1.4f, 4.6f, 1.4f}, handL{-1.4f, 4.6f, 1.4f};
    engine::Transform* aim = &point(s, "AimPoint", &av, Vector3{0, 4.6f, 0}).transform();
    engine::Transform* hand1 = &point(s, "HandL", &av, handL).transform();
    engine::Transform* hand2 = &point(s, "HandR", &av, handR).transform();
    mov.pnt = {aim, hand1, hand2};
    c.handRod = &point(s, "RodHand", &av, handR + Vector3{0, 0.2f, 0.3f}).transform();
    c.handPoints = {&point(s, "ReelHandOut", &av, handL + Vector3{0, 0, 0.4f}).transform(),
                    &point(s, "ReelHandRest", &av, handL).transform(),
                    &point(s, "LineHand", &av, handR).transform()};
    c.fingers = {nullptr, &point(s, "Finger1", &av, handR + Vector3{0, 0.8f, 0.4f}).transform(),
                 &point(s, "Finger2", &av, handR + Vector3{0, 0.2f, 0.2f}).transform()};
    mov.rotCol = &point(s, "TangleSpin", &av, Vector3{0, 4.6f, 2}).transform();

    // Followers kept at the avatar (the rod and the line need identity-rotation parents).
    GameObject& rodRoot = s.create("RodRoot");
    rodRoot.transform().setPosition(c.handRod->position());
    c.rodRoot = &rodRoot.transform();
    GameObject& lineRoot = s.create("LineRoot");
    lineRoot.transform().setPosition(c.handPoints[2]->position());
    mov.transEx = {c.handRod, c.rodRoot, c.handPoints[2], &lineRoot.transform()};
    GameObject& trig = s.create("PlayerTrig");
    trig.transform().setPosition(av.transform().position());
    mov.trigAux = &trig.transform();
    engine::Transform* foot3 = &point(s, "FootL", &av, Vector3{-0.6f, 0, 0}).transform();
    engine::Transform* foot4 = &point(s, "FootR", &av, Vector3{0.6f, 0, 0}).transform();
    mov.pe = {nullptr, &s.create("StepL").transform(), &s.create("StepR").transform(), foot3, foot4};

    // Camera bodies, targets and rigs.
    GameObject& follow = s.create("CamFollow");
    follow.transform().setPosition(av.transform().position() + Vector3{0, 2.1f, 0});
    GameObject& kiteBody = s.create("KiteCamBody");
    GameObject& vehAnchor = s.create("VehicleAnchor");
    mov.cam = {&follow.transform(), &kiteBody.transform(), &vehAnchor.transform()};
    mov.camTgt.assign(9, nullptr);
    mov.camTgt[0] = &point(s, "FollowPoint", &av, Vector3{0, 7, 0}).transform();
    mov.camTgt[1] = &point(s, "NearKitePoint", &av, Vector3{0, 10, -15}).transform();
    mov.camTgt[2] = &point(s, "WidePose", &av, Vector3{0, 20, -40}).transform();
    mov.camTgt[3] = &point(s, "ViewPoint", &av, Vector3{1.5f, 17, -5}).transform();
    mov.camTgt[4] = &point(s, "WalkBackPoint", &av, Vector3{0, 12, -25}).transform();
    mov.camTgt[6] = &point(s, "FarKitePoint", &av, Vector3{0, 15, -30}).transform();
    mov.camTgt[8] = &point(s, "VehiclePoint", &av, Vector3{0, 10, -20}).transform();
    GameObject& look = s.create("Look", &av);
    mov.main = {&camGo.transform(), &look.transform()};

    mov.camPack.assign(5, nullptr);
    GameObject& footRig = s.create("FootRig");
    auto& orbit = footRig.addComponent<engine::OrbitRig>();
    orbit.setFollow(&follow);
    orbit.distance = 6;
    orbit.height = 0;
    // The look stick gives up to its gain (about 35) at the rim, times the frame time: 3 degrees per
    // unit turns the view about 100 degrees a second with the stick pushed out.
    orbit.xSpeed = 3;
    orbit.ySpeed = 2;
    orbit.setFieldOfView(60);
    mov.camPack[1] = &footRig;
    GameObject& kiteRig = s.create("KiteRig", &kiteBody);
    auto& kiteLens = kiteRig.addComponent<engine::Camera>();
    kiteLens.setEnabled(false);  // a lens only: the rig lends its field of view to the main camera
    kiteLens.setFieldOfView(40);
    auto& kiteRigC = kiteRig.addComponent<engine::LensRig>();
    kiteRigC.setLens(&kiteLens);
    auto& post2 = kiteRig.addComponent<engine::PostEffect>("MobilePost");
    mov.camPack[2] = &kiteRig;
    // The vehicle camera: a lens the vehicle camera rig moves between its mounts (vehicles.cpp).
    GameObject& vehRig = s.create("VehicleRig", &vehAnchor);
    auto& vehLens = vehRig.addComponent<engine::Camera>();
    vehLens.setEnabled(false);
    vehLens.setFieldOfView(60);
    auto& vehRigC = vehRig.addComponent<engine::LensRig>();
    vehRigC.setLens(&vehLens);
    vehRig.addComponent<engine::PostEffect>("MobilePost");
    mov.camPack[3] = &vehRig;
    GameObject& invRig = s.create("InventRig", &av);
    invRig.transform().setLocalPosition(Vector3{0, 8, 16});
    invRig.addComponent<engine::LensRig>().setLookTarget(mov.camTgt[0]);
    mov.camPack[4] = &invRig;
    for (int i : {2, 3, 4}) mov.camPack[i]->setActive(false);
    mov.camMain = {&mainCam, &kiteLens};
    mov.posP = {nullptr, &post1, &post2};

    mov.fLook = &orbit;
    mov.cineB = &driver;
    mov.cctr = &cctr;
    mov.tpc = &tpc;
    mov.inp = &inp;
    mov.anim = &anim;
    mov.euT = &av.transform();
    mov.sbFake = &shadow;
    mov.colT = &colT;
    mov.audPass = &audPass;
    mov.cor = {Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0.8f}, Color{1, 1, 1, 1}, Color{1, 0.85f, 0.4f, 1},
               Color{1, 1, 1, 0.6f}};

    // Ragdoll limbs, and the mirrored second set.
    limbSet(s, "Rag", &av, mov.membro, mov.col, mov.rb);
    auto& rag = av.addComponent<Rag>();
    limbSet(s, "Rag2", &av, rag.membro, rag.col, rag.rb);
}

}  // namespace scenes::city
