#include "scenes/city/People.h"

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
#include "scenes/city/Figure.h"

using engine::Quaternion;

namespace scenes::city {

namespace {

constexpr std::uint32_t kAction = engine::Animator::hash("Action");

// The trigger volume around the whole figure and the solid body the vehicles and the player meet.
const Vector3 kTrigSize{0.7f, 1.8f, 0.7f};
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.75f;
// The destination box: a pedestrian "arrives" once its volume reaches it.
const Vector3 kDestBox{1.2f, 3.0f, 1.2f};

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
    const FigureLook figLook = figureLook(name, look.skin, look.hair, look.shirt, look.trousers, Color{0.12f, 0.1f, 0.1f, 1});
    GameObject& pose = point(s, name + "Pose", &root, Vector3{});
    Figure figure = buildFigure(s, name, &pose, look.height, figLook);
    auto& poseC = root.addComponent<PedPose>();
    poseC.anim = &anim;
    poseC.pose = &pose.transform();
    auto& limbs = root.addComponent<FigurePose>();
    limbs.figure = figure;

    // The torso carries the pedestrian's trigger volume, its component and the renderer it watches.
    GameObject& torso = figure.body->gameObject();
    torso.setName("NpcTrig");
    const Vector3 scale = torso.transform().lossyScale();
    const float torsoY = torso.transform().position().y - feet.y;
    auto& trig = torso.addComponent<engine::BoxCollider>();
    trig.setIsTrigger(true);
    trig.setSize(Vector3{kTrigSize.x / scale.x, kTrigSize.y / scale.y, kTrigSize.z / scale.z});
    trig.setCenter(Vector3{0, (kTrigSize.y / 2 - torsoY) / scale.y, 0});

    // The solid body, a body of its own so that its touches stay apart from the trigger volume's.
    GameObject& bodyGo = s.create(name + "Solid", &root);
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
        auto& headAnim = figure.head->gameObject().addComponent<engine::Animator>();
        headAnim.addState(0, "Look", nullptr);
        p.headAnim = &headAnim;
    }
    p.opti = figure.body;
    p.bodyCol = &body;
    p.pele = figLook.skin;
    p.cabe = figLook.hair;
    p.roupa = {figLook.shirt, figLook.trousers};
    return p;
}

}  // namespace scenes::city
