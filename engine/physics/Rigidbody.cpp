/*
 * Keeps a body's settings and passes them, with velocities and forces, to Bullet. The pointer rb_
 * selects the path: while it is set, motion is read from and written to the Bullet body; before
 * that, the fields hold what the world will hand over when it creates one. The world alone creates
 * and deletes that body.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
Vector3 toV(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btVector3 toB(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
}  // namespace

// Nothing is freed here: the world deletes the Bullet body and its compound when the component
// detaches.
Rigidbody::~Rigidbody() = default;

void Rigidbody::onAttach() { world_ = &Runtime::current().module<PhysicsWorld>(); }

void Rigidbody::onDetach() {
    if (world_) world_->bodyDetached(*this);
}

void Rigidbody::onEffectiveChanged() {
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setIsKinematic(bool k) {
    if (k == kinematic_) return;
    // Becoming kinematic takes the body out of the dynamics world, so the simulated velocities are
    // saved first.
    if (rb_ && k) {
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    kinematic_ = k;
    if (world_ && awoken()) world_->bodyChanged(*this);
}

void Rigidbody::setUseGravity(bool g) {
    useGravity_ = g;
    pushParams();
}
void Rigidbody::setMass(float m) {
    // Bullet treats zero mass as immovable, and addForce divides by the mass, so zero and negative
    // values become 1e-7.
    mass_ = m > 1e-7f ? m : 1e-7f;
    pushParams();
}
void Rigidbody::setDrag(float d) {
    // A negative rate would make the damping factor exceed 1 and speed the body up.
    drag_ = d < 0 ? 0 : d;
    pushParams();
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d < 0 ? 0 : d;
    pushParams();
}
void Rigidbody::setConstraints(int c) {
    constraints_ = c;
    pushParams();
}

void Rigidbody::pushParams() {
    // Without a Bullet body the fields are enough, since addBody applies them all when it builds
    // one.
    if (world_ && rb_) world_->bodyParamsChanged(*this);
}

Vector3 Rigidbody::velocity() const { return rb_ ? toV(rb_->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const Vector3& v) {
    velocity_ = v;
    if (rb_) {
        // The factor is 0 on frozen axes: with FreezePositionY, (1, 2, 3) becomes (1, 0, 3). A
        // sleeping body must also be woken, or it would not move.
        rb_->setLinearVelocity(toB(v) * rb_->getLinearFactor());
        rb_->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const { return rb_ ? toV(rb_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (rb_) {
        rb_->setAngularVelocity(toB(w) * rb_->getAngularFactor());
        rb_->activate(true);
    }
}

void Rigidbody::addForce(const Vector3& f, ForceMode mode) {
    if (kinematic_) return;
    // Force and Acceleration are dropped here. An Impulse of 10 on a mass of 2 adds 5 to the
    // stored velocity.
    if (!rb_) {
        // Not simulated yet: only the velocity changes can be kept meaningfully.
        if (mode == ForceMode::Impulse) velocity_ += f / mass_;
        if (mode == ForceMode::VelocityChange) velocity_ += f;
        return;
    }
    btVector3 b = toB(f);
    switch (mode) {
    case ForceMode::Force: rb_->applyCentralForce(b); break;
    case ForceMode::Acceleration: rb_->applyCentralForce(b * mass_); break;
    case ForceMode::Impulse: rb_->applyCentralImpulse(b); break;
    // Setting a velocity bypasses the axis factor that Bullet applies to forces and impulses, so
    // it is multiplied in by hand.
    case ForceMode::VelocityChange: rb_->setLinearVelocity(rb_->getLinearVelocity() + b * rb_->getLinearFactor()); break;
    }
    rb_->activate(true);
}

void Rigidbody::addTorque(const Vector3& t, ForceMode mode) {
    if (kinematic_ || !rb_) return;
    btVector3 b = toB(t);
    switch (mode) {
    case ForceMode::Force: rb_->applyTorque(b); break;
    case ForceMode::Impulse: rb_->applyTorqueImpulse(b); break;
    case ForceMode::Acceleration:
        // Bullet keeps the inverse inertia; inverting it back gives the torque that produces this
        // angular acceleration whatever the body's shape and mass.
        rb_->applyTorque(rb_->getInvInertiaTensorWorld().inverse() * b);
        break;
    case ForceMode::VelocityChange:
        rb_->setAngularVelocity(rb_->getAngularVelocity() + b * rb_->getAngularFactor());
        break;
    }
    rb_->activate(true);
}

void Rigidbody::movePosition(const Vector3& p) {
    if (!rb_) {
        transform().setPosition(p);
        return;
    }
    // Only recorded: position() keeps returning the old pose until the world applies this one, and
    // a second call before then replaces the first.
    hasMovePos_ = true;
    movePos_ = p;
}

void Rigidbody::moveRotation(const Quaternion& q) {
    if (!rb_) {
        transform().setRotation(q);
        return;
    }
    hasMoveRot_ = true;
    moveRot_ = q.normalized();
}

// A pose written to the transform since the body last synced is where the body goes at the next
// step (a teleport), so it is the body's pose already: a move computed from it keeps the teleport.
bool Rigidbody::transformWritten() const { return transform().changeStamp() != writtenStamp_; }

// The stamp compared here is renewed by writeBack after its own write, so only poses written by
// others since then take precedence over the simulated one.
Vector3 Rigidbody::position() const {
    if (rb_ && !transformWritten()) return toV(rb_->getWorldTransform().getOrigin());
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (rb_ && !transformWritten()) {
        btQuaternion q = rb_->getWorldTransform().getRotation();
        return Quaternion{static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                          static_cast<float>(q.w())};
    }
    return transform().rotation();
}

}  // namespace engine
