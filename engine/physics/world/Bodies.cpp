// Dynamic bodies: one Bullet rigid body each, its solid colliders the children of a compound, and
// their poses written back to the transforms after the step.
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

// Enters the body into the dynamics world; a second call does nothing. The Bullet body and
// compound survive removeBody, so a body that returns reuses them, and only a newly created one
// takes its velocities from the fields.
void PhysicsWorldImpl::addBody(Rigidbody& rb) {
    if (rb.inWorld_) return;
    rb.inWorld_ = true;
    if (!rb.compound_) rb.compound_ = new btCompoundShape();
    if (!rb.rb_) {
        // No motion state is given because poses are copied by hand in rebuildBody and writeBack.
        // The empty shape stands in until rebuildBody picks the real one.
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &emptyShape);
        rb.rb_ = new btRigidBody(info);
        rb.rb_->setUserIndex(kBodyObject);
        rb.rb_->setUserPointer(&rb);
        rb.rb_->setSleepingThresholds(0.02f, 0.02f);
        rb.rb_->setLinearVelocity(toB(rb.velocity_));
        rb.rb_->setAngularVelocity(toB(rb.angularVelocity_));
    }
    bodies.push_back(&rb);
    rebuildBody(rb, false);
}

void PhysicsWorldImpl::removeBody(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    rb.velocity_ = toV(rb.rb_->getLinearVelocity());
    rb.angularVelocity_ = toV(rb.rb_->getAngularVelocity());
    world.removeRigidBody(rb.rb_);
    rb.inWorld_ = false;
    std::erase(bodies, &rb);
}

// Removal comes first, as it still reads the velocities from the Bullet body and the dynamics
// world must not keep a pointer to a deleted one. A body that was never added passes through,
// since deleting null does nothing.
void PhysicsWorldImpl::destroyBody(Rigidbody& rb) {
    removeBody(rb);
    delete rb.rb_;
    rb.rb_ = nullptr;
    delete rb.compound_;
    rb.compound_ = nullptr;
}

void PhysicsWorldImpl::rebuildBody(Rigidbody& rb, bool wasAdded) {
    rb.rebuild_ = false;
    btRigidBody* body = rb.rb_;
    if (wasAdded) world.removeRigidBody(body);
    // Emptying the compound does not delete the child shapes; they still belong to their
    // colliders. Refilling in the order of parts_ keeps child indices equal to positions in that
    // list.
    btCompoundShape* cs = rb.compound_;
    while (cs->getNumChildShapes() > 0) cs->removeChildShapeByIndex(cs->getNumChildShapes() - 1);
    const Transform& t = rb.transform();
    btTransform pose(toB(t.rotation()), toB(t.position()));
    // Child poses are relative to the body: unrotated, with the body at x = 10 and a collider at x
    // = 12, the child sits at x = 2.
    btTransform inv = pose.inverse();
    for (Collider* c : rb.parts_) {
        Vector3 s = absV(c->transform().lossyScale());
        if (!same(s, c->syncedScale_)) {
            delete c->shape_;
            c->shape_ = c->makeShape(s);
            c->syncedScale_ = s;
        }
        cs->addChildShape(inv * shapePose(*c), c->shape_);
    }
    body->setCollisionShape(rb.parts_.empty() ? static_cast<btCollisionShape*>(&emptyShape) : cs);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    applyParams(rb);
    world.addRigidBody(body, 1, -1);
    if (!rb.useGravity_) body->setGravity(btVector3(0, 0, 0));
    body->activate(true);
    // Marks the pose just taken as known, so it is not mistaken for a teleport.
    rb.writtenStamp_ = t.changeStamp();
}

void PhysicsWorldImpl::applyParams(Rigidbody& rb) {
    btRigidBody* body = rb.rb_;
    btVector3 inertia(0, 0, 0);
    // With no colliders there is no shape to derive inertia from, and zero would make the body
    // impossible to turn. A tenth of the mass is used instead, 0.2 per axis for mass 2.
    if (!rb.parts_.empty())
        rb.compound_->calculateLocalInertia(rb.mass_, inertia);
    else
        inertia = btVector3(1, 1, 1) * rb.mass_ * 0.1f;
    body->setMassProps(rb.mass_, inertia);
    body->updateInertiaTensor();
    // Bullet multiplies velocity by (1 - damping)^dt, so this form yields exp(-drag * dt). Drag 2
    // gives damping of about 0.865, and after half a second 0.368 of the speed remains, which is
    // exp(-1).
    body->setDamping(1 - std::exp(-rb.drag_), 1 - std::exp(-rb.angularDrag_));
    const int k = rb.constraints_;
    using namespace RigidbodyConstraints;
    btVector3 lf(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1);
    btVector3 af(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1);
    body->setLinearFactor(lf);
    body->setAngularFactor(af);
    // The factors only limit later changes, so motion already under way on a newly frozen axis is
    // cancelled here.
    body->setLinearVelocity(body->getLinearVelocity() * lf);
    body->setAngularVelocity(body->getAngularVelocity() * af);
    int flags = body->getFlags();
    if (rb.useGravity_) {
        body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(world.getGravity());
    } else {
        // Without the flag, a later change of the world's gravity would reach this body too.
        body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->activate(true);
}

void PhysicsWorldImpl::writeBack() {
    for (Rigidbody* rb : bodies) {
        // A sleeping body has not moved, so its transform is left alone.
        if (!rb->rb_->isActive()) continue;
        const btTransform& tr = rb->rb_->getWorldTransform();
        Transform& t = rb->transform();
        t.setPositionAndRotation(toV(tr.getOrigin()), toQ(tr.getRotation()));
        rb->writtenStamp_ = t.changeStamp();
    }
}

void PhysicsWorldImpl::bodyChanged(Rigidbody& rb) {
    const bool dynamic = rb.isActiveAndEnabled() && !rb.kinematic_;
    if (dynamic)
        addBody(rb);
    else
        removeBody(rb);
    rehome(rb);
    // addBody clears rebuild_ itself, so a body just added is built again only if rehome marked
    // it.
    if (rb.inWorld_ && rb.rebuild_) rebuildBody(rb);
}

void PhysicsWorldImpl::detachBody(Rigidbody& rb) {
    destroyBody(rb);
    // Its colliders now belong to the next body up, or to none. Detach hides the body from lookups
    // only once it is gone, so move its own colliders out by hand.
    const Transform& root = rb.transform();
    std::vector<Collider*> moved;
    // Gathered into a separate list first, because leave and join alter the collider list.
    for (Collider* c : colliders)
        if (c->body_ == &rb || (!c->isController() && c->transform().isChildOf(root))) moved.push_back(c);
    for (Collider* c : moved) leave(*c, false, false);
    rb.parts_.clear();
    for (Collider* c : moved) {
        join(*c);
        if (c->body_ == &rb) {
            // Still found on the object while it is being detached: treat it as static.
            leave(*c, false, false);
            // Does the joining by hand, because join would look up the owner again and find the
            // body being detached.
            c->inWorld_ = true;
            addSlot(*c);
            c->body_ = nullptr;
            c->shape_ = c->makeShape(c->syncedScale_);
            addObject(*c);
        }
    }
}

}  // namespace engine
