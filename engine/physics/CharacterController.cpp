/*
 * Passes the capsule's moves and size changes to the PhysicsWorld it is attached to, and joins or
 * leaves that world as the controller is enabled or its detection is switched. Without a world,
 * moves do nothing and sizes are just stored.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

int CharacterController::move(const Vector3& motion) {
    if (!world_) return CollisionFlags::None;
    return world_->moveController(*this, motion);
}

void CharacterController::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    if (world_ && shape_) world_->reshape(*this, true);
}

void CharacterController::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    if (world_ && shape_) world_->reshape(*this, true);
}

void CharacterController::setDetectCollisions(bool d) {
    if (d == detect_) return;
    detect_ = d;
    onEffectiveChanged();
}

void CharacterController::onEffectiveChanged() {
    if (!world_) return;
    if (isActiveAndEnabled() && detect_)
        world_->join(*this);
    else
        world_->leave(*this);
}

btCollisionShape* CharacterController::makeShape(const Vector3& /*scale*/) const {
    float r = radius_ > 1e-4f ? radius_ : 1e-4f;
    // height_ includes both round ends: 2 with radius 0.5 leaves a cylinder of 1.
    float cyl = height_ - 2 * r;
    return new btCapsuleShape(r, cyl > 0 ? cyl : 0);
}

}  // namespace engine
