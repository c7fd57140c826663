/*
 * Builds a person out of empty pivots with primitive meshes hung on them, then poses it by turning
 * the pivots. The figure that buildFigure returns has to be handed to a FigurePose, whose
 * lateUpdate measures how far the root travelled, picks target states from that and the animator,
 * and eases four weights towards them. Those weights blend the walk, kite, ride and fall poses
 * into local rotations. Meshes are scaled themselves and pivots are not, so one part's size never
 * distorts the joints below it.
 */
#include "scenes/city/Figure.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/shared/PlayerMode.h"
#include "scenes/city/CityParts.h"

using engine::PrimitiveMesh;
using engine::Quaternion;

namespace scenes::city {

namespace {

engine::Transform& joint(engine::Scene& s, const std::string& name, engine::Transform* parent, const Vector3& at) {
    return point(s, name, parent ? &parent->gameObject() : nullptr, at).transform();
}

// Needs a non-null parent, unlike joint(). The scale goes on the mesh's own object, so hang
// further joints from the pivot, not from a part.
engine::Renderer& part(engine::Scene& s, Figure& f, const std::string& name, engine::Transform* parent, PrimitiveMesh m,
                       const Vector3& at, const Vector3& scale, const engine::MaterialRef& mat) {
    GameObject& g = s.create(name, &parent->gameObject());
    g.transform().setLocalPosition(at);
    g.transform().setLocalScale(scale);
    auto& r = g.addComponent<engine::MeshRenderer>(m);
    r.setMaterial(mat);
    f.parts.push_back(&r);
    return r;
}

constexpr std::uint32_t kSpeed = engine::Animator::hash("Speed");
constexpr std::uint32_t kGrounded = engine::Animator::hash("Grounded");

}  // namespace

FigureLook figureLook(const std::string& prefix, const Color& skin, const Color& hair, const Color& shirt,
                      const Color& trousers, const Color& shoes) {
    return {material(prefix + "Skin", skin), material(prefix + "HairMat", hair), material(prefix + "Shirt", shirt),
            material(prefix + "Trousers", trousers), material(prefix + "Shoes", shoes)};
}

// Sizes are all fractions of h. The hips carry the chest and both legs, and the chest carries the
// head and arms, so moving the hips moves the whole body. Down a leg, 0.53h - 0.02h - 0.255h -
// 0.245h puts the end of the shin 0.01h above the root, where the shoe takes over.
Figure buildFigure(engine::Scene& s, const std::string& n, GameObject* parent, float h, const FigureLook& look) {
    Figure f;
    f.dims = FigureDims{h};
    const FigureDims& d = f.dims;
    f.root = &s.create(n + "Figure", parent);
    engine::Transform* root = &f.root->transform();
    f.hips = &joint(s, n + "Hips", root, {0, d.hipY(), 0});
    f.legs = &part(s, f, n + "Legs", f.hips, PrimitiveMesh::Box, {0, -0.02f * h, 0}, {0.22f * h, 0.1f * h, 0.13f * h}, look.trousers);
    f.chest = &joint(s, n + "Chest", f.hips, {0, 0.02f * h, 0});
    f.body = &part(s, f, n + "Body", f.chest, PrimitiveMesh::Box, {0, d.torsoH() * 0.5f, 0}, {d.torsoW(), d.torsoH(), d.torsoD()},
                   look.shirt);
    // neckY counts from the hips, but this pivot hangs from the chest, which already sits 0.02h
    // above them.
    f.head = &joint(s, n + "HeadPivot", f.chest, {0, d.neckY() - 0.02f * h, 0});
    part(s, f, n + "Neck", f.head, PrimitiveMesh::Capsule, {0, 0.01f * h, 0}, {0.06f * h, 0.03f * h, 0.06f * h}, look.skin);
    const float hd = d.headD();
    f.headPart = &part(s, f, n + "Head", f.head, PrimitiveMesh::Sphere, {0, hd * 0.62f, 0}, {hd * 0.92f, hd, hd}, look.skin);
    f.hair = &part(s, f, n + "Hair", f.head, PrimitiveMesh::Box, {0, hd * 1.02f, -0.012f * h}, {hd * 0.98f, hd * 0.32f, hd * 1.02f},
                   look.hair);
    // Eyes: two dark marks on the face, so the figure reads which way it looks.
    static const engine::MaterialRef eyes = material("FigureEyes", Color{0.08f, 0.06f, 0.05f, 1});
    for (float x : {-0.22f, 0.22f})
        part(s, f, n + "Eye", f.head, PrimitiveMesh::Box, {x * hd, hd * 0.7f, hd * 0.45f}, {hd * 0.14f, hd * 0.12f, hd * 0.06f}, eyes);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const std::string lr = i == 0 ? "L" : "R";
        f.shoulder[i] = &joint(s, n + "Shoulder" + lr, f.chest, {side * d.shoulderX(), d.shoulderY(), 0});
        // The mesh is centred half a length below its pivot so that it swings from its upper end.
        // Its y scale is half the length because the capsule is taken as two units tall.
        part(s, f, n + "Arm" + lr, f.shoulder[i], PrimitiveMesh::Capsule, {0, -d.upperArm() * 0.5f, 0},
             {d.limbW(), d.upperArm() * 0.5f, d.limbW()}, look.shirt);
        f.elbow[i] = &joint(s, n + "Elbow" + lr, f.shoulder[i], {0, -d.upperArm(), 0});
        part(s, f, n + "Forearm" + lr, f.elbow[i], PrimitiveMesh::Capsule, {0, -d.foreArm() * 0.5f, 0},
             {d.limbW() * 0.85f, d.foreArm() * 0.5f, d.limbW() * 0.85f}, look.skin);
        part(s, f, n + "Hand" + lr, f.elbow[i], PrimitiveMesh::Sphere, {0, -d.foreArm(), 0}, Vector3::one() * (d.limbW() * 1.15f),
             look.skin);
        f.hip[i] = &joint(s, n + "Hip" + lr, f.hips, {side * d.legX(), -0.02f * h, 0});
        part(s, f, n + "Thigh" + lr, f.hip[i], PrimitiveMesh::Capsule, {0, -d.thigh() * 0.5f, 0},
             {d.legW(), d.thigh() * 0.5f, d.legW()}, look.trousers);
        f.knee[i] = &joint(s, n + "Knee" + lr, f.hip[i], {0, -d.thigh(), 0});
        part(s, f, n + "Shin" + lr, f.knee[i], PrimitiveMesh::Capsule, {0, -d.shin() * 0.5f, 0},
             {d.legW() * 0.85f, d.shin() * 0.5f, d.legW() * 0.85f}, look.trousers);
        part(s, f, n + "Shoe" + lr, f.knee[i], PrimitiveMesh::Box, {0, -d.shin() + 0.01f * h, 0.035f * h},
             {0.08f * h, 0.05f * h, 0.15f * h}, look.shoes);
    }
    return f;
}

void FigurePose::lateUpdate() {
    if (!figure.root) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // Done before the visibility exit, so followers stay in step even while the figure is unseen.
    for (auto& [lead, follower] : follow)
        if (lead && follower && follower->activeSelf() != lead->activeSelf()) follower->setActive(lead->activeSelf());
    // Nobody sees it: no need to pose it (it starts over from where it stands when seen again).
    if (figure.body && !figure.body->isVisible()) {
        // Forgetting the last position keeps the distance covered while hidden from being read as
        // one frame's speed.
        haveLast_ = false;
        return;
    }

    // How fast the figure goes, in its own heights per second.
    engine::Transform& t = figure.root->transform();
    const Vector3 p = t.position();
    // World height includes the parents' scale, so large and small figures change gait at the same
    // relative speed. At 1.75 units tall, 3.5 units per second is 2 heights per second, which is a
    // run.
    const float worldH = figure.dims.h * std::fabs(t.lossyScale().y);
    float moved = 0;
    if (haveLast_ && dt > 0 && worldH > 0) {
        const Vector3 d = p - last_;
        // Height changes are left out, so falling or being lifted does not start the legs.
        moved = std::sqrt(d.x * d.x + d.z * d.z) / dt / worldH;
        if (moved > 20) moved = 0;  // a teleport, not a sprint
    }
    last_ = p;
    haveLast_ = true;

    float gait = moved < 0.12f ? 0.0f : moved < 1.4f ? 1.0f : 2.0f;
    bool flying = false, riding = false, falling = false;
    if (anim) {
        // For the avatar, "Speed" can only hold the gait down, and never below a walk while it
        // moves. Moving at 2 heights per second with Speed 0.5 gives min(2, max(0.5, 1)) = 1, a
        // walk; standing still gives 0 whatever Speed says.
        if (player) gait = std::min(gait, std::max(anim->getFloat(kSpeed), moved < 0.12f ? 0.0f : 1.0f));
        flying = anim->getInteger(Eixo::kPipAct) != 0;
        riding = anim->getInteger(MovPlayer::kBkAct) > 0;
        falling = player && !anim->getBool(kGrounded);
    }
    // These are static switches of the one avatar, so other figures must not read them. They also
    // work without an animator.
    if (player) {
        riding = riding || PlayerMode::riding(MovPlayer::movAct);
        flying = flying || MovPlayer::movAct == PlayerMode::Kite;
        falling = falling || MovPlayer::ragDoll == 1;
    }
    // The clamp makes a frame of 0.125 s or longer land on the target instead of overshooting it.
    const float k = engine::Mathf::Clamp01(8 * dt);
    gait_ += (gait - gait_) * k;
    kite_ += ((flying ? 1.0f : 0.0f) - kite_) * k;
    ride_ += ((riding ? 1.0f : 0.0f) - ride_) * k;
    fall_ += ((falling ? 1.0f : 0.0f) - fall_) * k;

    // The stride: about one cycle a second walking, faster running.
    const float rate = gait_ <= 1 ? 0.9f * gait_ : 0.9f + 0.5f * (gait_ - 1);
    phase_ = engine::Mathf::Repeat(phase_ + dt * rate * 2 * 3.14159265f, 2 * 3.14159265f);
    // Splits the gait into two layers: 1.5 gives walk 1 and run 0.5, so the legs swing 26 + 9 = 35
    // degrees each way.
    const float walk = std::min(gait_, 1.0f), run = std::max(gait_ - 1, 0.0f);
    const float swing = std::sin(phase_);
    const float legAmp = 26 * walk + 18 * run, armAmp = 20 * walk + 25 * run;
    const float breathe = std::sin(static_cast<float>(engine::Time::time()) * 1.7f) * (1 - walk);
    const float still = 1 - ride_;

    for (int i = 0; i < 2; ++i) {
        // Left is +1 here, the reverse of the sign buildFigure uses for placing the limbs.
        const float side = i == 0 ? 1.0f : -1.0f;  // the legs and arms swing opposite
        const float s = swing * side;
        // Legs: forward is a negative turn about x; the knee folds back as the leg passes under.
        float hipX = -s * legAmp * still;
        // The floor at 0 stops the knee from bending forwards. The offset of 1.2 radians makes the
        // bend lead the thigh's swing.
        float kneeX = std::max(0.0f, std::sin(phase_ * 1.0f + (i == 0 ? 0.0f : 3.14159265f) + 1.2f)) * (25 * walk + 55 * run) * still;
        float hipZ = 0;
        // The stride has already faded out through `still`, so fully seated leaves -80 at the hip
        // and 85 at the knee, with the shin nearly upright.
        hipX += ride_ * -80;
        kneeX += ride_ * 85;
        hipX = hipX * (1 - fall_) + fall_ * (-25 - 10 * side * breathe);
        kneeX = kneeX * (1 - fall_) + fall_ * 45;
        hipZ = fall_ * side * 14;
        figure.hip[static_cast<std::size_t>(i)]->setLocalRotation(Quaternion::Euler(hipX, 0, hipZ));
        figure.knee[static_cast<std::size_t>(i)]->setLocalRotation(Quaternion::Euler(kneeX, 0, 0));

        // Arms: swinging opposite the legs; on the line, the right arm up ahead holding the line
        // and the left forward at the reel; on a vehicle, both forward to the handlebar.
        float shX = s * armAmp, shZ = side * (4 + 2 * breathe), elX = -(8 * walk + 55 * run);
        const bool right = i == 1;
        const float kiteShX = right ? -125.0f : -55.0f, kiteElX = right ? -15.0f : -55.0f;
        // The order of the blends sets the priority: each one replaces what came before by its
        // weight, so riding covers the kite pose and falling covers both at the shoulder.
        shX = shX * (1 - kite_) + kiteShX * kite_;
        elX = elX * (1 - kite_) + kiteElX * kite_;
        shX = shX * (1 - ride_) + -65 * ride_;
        elX = elX * (1 - ride_) + -25 * ride_;
        shX = shX * (1 - fall_) + (-40 + 25 * swing) * fall_;
        shZ = shZ * (1 - fall_) + side * (100 + 20 * swing) * fall_;
        figure.shoulder[static_cast<std::size_t>(i)]->setLocalRotation(Quaternion::Euler(shX, 0, shZ));
        figure.elbow[static_cast<std::size_t>(i)]->setLocalRotation(Quaternion::Euler(elX, 0, 0));
    }
    // The body leans into a run, looks up along the line, sits back on a vehicle.
    const float lean = 3 * walk + 10 * run - 4 * kite_ + 8 * ride_ - 12 * fall_;
    figure.chest->setLocalRotation(Quaternion::Euler(lean, std::sin(phase_) * 5 * walk, 0));
    // The upward look fades out on a vehicle, as the arms leave the line there too.
    figure.head->setLocalRotation(Quaternion::Euler(-22 * kite_ * (1 - ride_), 0, 0));
    const float bob = (std::fabs(std::cos(phase_)) * 0.02f * walk + 0.03f * run) * figure.dims.h * still;
    // Set from the rest height each frame, so the offsets never accumulate. For h = 1.75, riding
    // lowers the hips from about 0.93 to 0.58.
    figure.hips->setLocalPosition(Vector3{0, figure.dims.hipY() + bob - ride_ * 0.2f * figure.dims.h, 0});
}

}  // namespace scenes::city
