/*
 * Places the camera in a fixed order: the rig first glides in its parent's space, then its new
 * world position is handed to the camera, so the camera shows this step's glide.
 */
#include "engine/character/LensRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace engine {

void LensRig::setLens(Camera* c) { lens_ = c; }
Camera* LensRig::lens() const { return lens_.get(); }

void LensRig::drive(Camera& camera, float dt) {
    Transform& t = transform();
    if (settleRate > 0) {
        t.setLocalPosition(easeToward(t.localPosition(), Vector3::zero(), settleRate, dt));
        t.setLocalRotation(slerpToward(t.localRotation(), Quaternion::identity(), settleRate, dt));
    }
    Quaternion rot = t.rotation();
    if (GameObject* g = target_.get()) {
        Vector3 d = g->transform().position() - t.position();
        // Closer than 0.0001 units there is no usable direction, and the rig's rotation stands.
        if (d.sqrMagnitude() > 1e-8f) rot = Quaternion::LookRotation(d, Vector3::up());
    }
    camera.transform().setPositionAndRotation(t.position(), rot);
    applyLens(camera);
    // Set last, so the lens wins over applyLens.
    if (Camera* l = lens_.get()) camera.setFieldOfView(l->fieldOfView());
}

}  // namespace engine
