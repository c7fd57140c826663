#include "scenes/city/People.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Ease.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/world/Pedestre.h"
#include "scenes/city/CityParts.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Quaternion;
using engine::Vector3;

namespace scenes::city {

namespace {

constexpr std::uint32_t kCloneV = engine::Animator::hash("CloneV");
constexpr std::uint32_t kAction = engine::Animator::hash("Action");

// The figure, in world units from the feet.
constexpr float kHip = 0.86f;
constexpr float kShoulder = 1.42f;
const Vector3 kTorso{0.44f, 0.6f, 0.24f};
constexpr float kTorsoY = 1.14f;
// The trigger volume around the whole figure and the solid body the vehicles and the player meet.
const Vector3 kTrigSize{0.7f, 1.8f, 0.7f};
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.75f;
// The destination box: a pedestrian "arrives" once its volume reaches it.
const Vector3 kDestBox{1.2f, 3.0f, 1.2f};

GameObject& limb(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& pivot, const Vector3& size,
                 const engine::MaterialRef& m) {
    GameObject& p = point(s, name, parent, pivot);
    GameObject& part = s.create(name + "Mesh", &p);
    part.transform().setLocalPosition(Vector3{0, -size.y / 2, 0});
    part.transform().setLocalScale(size);
    part.addComponent<engine::MeshRenderer>(PrimitiveMesh::Box).setMaterial(m);
    return p;
}

}  // namespace

bool PedPose::lying() const { return pose && Quaternion::Angle(pose->localRotation(), Quaternion::identity()) > 45; }

void PedPose::update() {
    if (!anim || !anim->enabled() || !pose) return;
    const float dt = engine::Time::deltaTime();
    const bool fallen = anim->getInteger(kAction) == 1;
    // Down on its back in about a third of a second, up again a little slower.
    const Quaternion want = fallen ? Quaternion::Euler(-90, 0, 0) : Quaternion::identity();
    pose->setLocalRotation(Quaternion::Slerp(pose->localRotation(), want, (fallen ? 9.0f : 5.0f) * dt));
    pose->setLocalPosition(engine::easeToward(pose->localPosition(), Vector3{0, fallen ? 0.16f : 0, 0}, 8.0f, dt));
    const float speed = nav ? nav->velocity().magnitude() : 0;
    const bool walking = !fallen && anim->getFloat(kCloneV) > 0.1f && speed > 0.05f;
    if (walking) phase_ += dt * speed * 4.2f;
    const float swing = walking ? 28.0f * std::sin(phase_) : 0.0f;
    const float signs[4] = {1, -1, -1, 1};
    for (std::size_t k = 0; k < limbs.size(); ++k)
        if (limbs[k]) {
            const Quaternion target = Quaternion::Euler(swing * signs[k] * (k < 2 ? 1.0f : 0.7f), 0, 0);
            limbs[k]->setLocalRotation(Quaternion::Slerp(limbs[k]->localRotation(), target, 12.0f * dt));
        }
}

Pedestre& buildPedestrian(engine::Scene& s, const std::string& name, GameObject* parent, GameObject* markers, int pedTip,
                          const Vector3& feet, float yaw, const PedestrianLook& look) {
    GameObject& root = s.create(name, parent);
    root.transform().setPosition(feet);
    root.transform().setEulerAngles(Vector3{0, yaw, 0});
    auto& nav = root.addComponent<engine::NavMeshAgent>();
    nav.setGroundHeight(feet.y);
    nav.setRadius(0.35f);
    nav.setAcceleration(4);
    nav.setAngularSpeed(240);
    nav.setSpeed(0);
    root.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& anim = root.addComponent<engine::Animator>();
    anim.addParameter("CloneV", engine::AnimParamType::Float, 0);
    anim.addParameter("Action", engine::AnimParamType::Int, 0);
    anim.addState(0, "Idle", nullptr);
    anim.addState(0, "Fallen", {engine::AnimCondition::eq("Action", 1)});
    anim.addState(0, "Walk", {engine::AnimCondition::gt("CloneV", 0.1f)});
    anim.addLayer("Arms", 0);

    // Each pedestrian its own materials, so a new area's colours are its own.
    const engine::MaterialRef skin = material(name + "Skin", look.skin);
    const engine::MaterialRef hair = material(name + "Hair", look.hair);
    const engine::MaterialRef shirt = material(name + "Shirt", look.shirt);
    const engine::MaterialRef trousers = material(name + "Trousers", look.trousers);

    GameObject& pose = point(s, name + "Pose", &root, Vector3{});
    // The torso carries the pedestrian's trigger volume, its component and the renderer it watches.
    GameObject& torso = s.create("NpcTrig", &pose);
    torso.transform().setLocalPosition(Vector3{0, kTorsoY, 0});
    torso.transform().setLocalScale(kTorso);
    auto& torsoMesh = torso.addComponent<engine::MeshRenderer>(PrimitiveMesh::Box);
    torsoMesh.setMaterial(shirt);
    auto& trig = torso.addComponent<engine::BoxCollider>();
    trig.setIsTrigger(true);
    trig.setSize(Vector3{kTrigSize.x / kTorso.x, kTrigSize.y / kTorso.y, kTrigSize.z / kTorso.z});
    trig.setCenter(Vector3{0, (kTrigSize.y / 2 - kTorsoY) / kTorso.y, 0});
    GameObject& head = mesh(s, name + "Head", &pose, PrimitiveMesh::Sphere, Vector3{0, 1.6f, 0}, Vector3{0.27f, 0.3f, 0.27f}, look.skin);
    head.getComponent<engine::Renderer>()->setMaterial(skin);
    GameObject& hairGo = mesh(s, name + "HairCap", &head, PrimitiveMesh::Sphere, Vector3{0, 0.28f, -0.06f}, Vector3{1.08f, 0.6f, 1.05f}, look.hair);
    hairGo.getComponent<engine::Renderer>()->setMaterial(hair);
    PedPose& poseC = root.addComponent<PedPose>();
    poseC.anim = &anim;
    poseC.nav = &nav;
    poseC.pose = &pose.transform();
    poseC.limbs = {&limb(s, name + "LegL", &pose, Vector3{-0.11f, kHip, 0}, Vector3{0.17f, kHip, 0.18f}, trousers).transform(),
                   &limb(s, name + "LegR", &pose, Vector3{0.11f, kHip, 0}, Vector3{0.17f, kHip, 0.18f}, trousers).transform(),
                   &limb(s, name + "ArmL", &pose, Vector3{-0.29f, kShoulder, 0}, Vector3{0.11f, 0.58f, 0.12f}, skin).transform(),
                   &limb(s, name + "ArmR", &pose, Vector3{0.29f, kShoulder, 0}, Vector3{0.11f, 0.58f, 0.12f}, skin).transform()};

    // The solid body, a body of its own so that its touches stay apart from the trigger volume's.
    GameObject& bodyGo = s.create(name + "Body", &root);
    auto& body = bodyGo.addComponent<engine::CapsuleCollider>();
    body.setRadius(kBodyRadius);
    body.setHeight(kBodyHeight);
    body.setCenter(Vector3{0, kBodyHeight / 2, 0});
    bodyGo.addComponent<engine::Rigidbody>().setIsKinematic(true);

    GameObject& dest = s.create(name + "Dest", markers);
    dest.transform().setPosition(feet);
    auto& destBox = dest.addComponent<engine::BoxCollider>();
    destBox.setIsTrigger(true);
    destBox.setSize(kDestBox);
    destBox.setCenter(Vector3{0, kDestBox.y / 2, 0});

    Pedestre& p = torso.addComponent<Pedestre>();
    p.pedTip = pedTip;
    p.pedT = &root.transform();
    p.colDest = &dest.transform();
    p.colBox = &destBox;
    p.nav = &nav;
    p.anim = &anim;
    if (pedTip == 2) {
        auto& headAnim = head.addComponent<engine::Animator>();
        headAnim.addState(0, "Look", nullptr);
        p.headAnim = &headAnim;
    }
    p.opti = &torsoMesh;
    p.bodyCol = &body;
    p.pele = skin;
    p.cabe = hair;
    p.roupa = {shirt, trousers};
    return p;
}

}  // namespace scenes::city
