/*
 * Chooses which rig places the camera and computes that pose. Becoming active stamps a rig from a
 * counter in the render module; the driver's late update picks the highest stamp among the active
 * rigs and lets it write the camera's transform and lens. Without a live rig or a camera, the
 * camera is left as it was.
 */
#include "engine/render/CameraRig.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"

namespace engine {

void CameraRig::onAttach() {
    module_ = &Runtime::current().module<RenderModule>();
    module_->add(*this);
}

void CameraRig::onDetach() {
    if (module_) module_->remove(*this);
    module_ = nullptr;
}

void CameraRig::onEffectiveChanged() {
    // Deactivation leaves the old stamp in place; re-enabling takes a new one, which puts the rig
    // ahead of those activated before.
    if (isActiveAndEnabled() && module_) stamp_ = module_->nextRigStamp();
}

void CameraRig::applyLens(Camera& camera) const {
    if (fov_ > 0) camera.setFieldOfView(fov_);
    if (far_ > 0) camera.setFarClipPlane(far_);
}

void CameraRig::drive(Camera& camera, float /*dt*/) {
    const Transform& t = transform();
    camera.transform().setPositionAndRotation(t.position(), t.rotation());
    applyLens(camera);
}

// ---------------------------------------------------------------------------------------------

void OrbitRig::setYawPitch(float yaw, float pitch) {
    yaw_ = Mathf::Repeat(yaw, 360.0f);
    pitch_ = Mathf::Clamp(pitch, minPitch, maxPitch);
    // Restarts the wait, so a pitch set by code holds before recentring pulls on it.
    idle_ = 0;
}

void OrbitRig::drive(Camera& camera, float dt) {
    yaw_ = Mathf::Repeat(yaw_ + xAxisValue * xSpeed, 360.0f);
    if (std::fabs(yAxisValue) > 1e-6f) {
        pitch_ -= yAxisValue * ySpeed;  // pushing up looks up: the camera drops below the pivot
        idle_ = 0;
    } else {
        // Eases by a share of the remaining gap: at rate 2 and dt 0.02 the step is 4%, so pitch 30
        // heading for 10 becomes 29.2. The clamp to 1 stops a long frame from overshooting.
        idle_ += dt;
        if (recenterVertical && idle_ >= recenterWaitTime)
            pitch_ += (recenterPitch - pitch_) * Mathf::Clamp01(recenterRate * dt);
    }
    pitch_ = Mathf::Clamp(pitch_, minPitch, maxPitch);

    GameObject* body = follow_.get();
    const Vector3 pivot = (body ? body->transform().position() : transform().position()) + Vector3::up() * height;
    const Quaternion rot = Quaternion::Euler(pitch_, yaw_, 0);
    // Backing off along the view direction keeps the pivot in the centre of view at any yaw and
    // pitch.
    const Vector3 pos = pivot - rot * Vector3::forward() * distance;
    camera.transform().setPositionAndRotation(pos, rot);
    applyLens(camera);
}

// ---------------------------------------------------------------------------------------------

CameraRig* CameraRigDriver::liveRig() {
    Runtime* rt = Runtime::currentOrNull();
    RenderModule* m = rt ? rt->findModule<RenderModule>() : nullptr;
    if (!m) return nullptr;
    CameraRig* best = nullptr;
    for (CameraRig* r : m->rigs())
        if (r && r->awoken() && r->isActiveAndEnabled() && (!best || r->activationStamp() > best->activationStamp()))
            best = r;
    return best;
}

void CameraRigDriver::lateUpdate() {
    Camera* cam = camera_ ? camera_.get() : Camera::main();
    CameraRig* rig = liveRig();
    if (cam && rig) rig->drive(*cam, Time::deltaTime());
}

}  // namespace engine
