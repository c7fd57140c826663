// The physics world's public entry points and the order of a step. What each part does is in
// engine/physics/world/ (WorldImpl.h lists the files).
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/world/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime&) : impl_(std::make_unique<PhysicsWorldImpl>(*this)) {
    for (auto& m : layerMask_) m = 0xffffffffu;
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty: components leave before the modules go.
    while (!impl_->colliders.empty()) impl_->leave(*impl_->colliders.back(), true, false);
    while (!impl_->bodies.empty()) impl_->destroyBody(*impl_->bodies.back());
}

void PhysicsWorld::physicsStep(float h) {
    PhysicsWorldImpl& w = *impl_;
    w.cur.clear();
    // Our entries and the solid objects up to the transforms (PoseSync).
    w.sync(false, false);
    w.trackVelocities(h);
    // Every pair with a trigger, from the poses just synced (TriggerPairs).
    w.findTriggerPairs();
    // Bullet's step: the solids' contacts and the dynamic bodies (Bodies writes them back).
    w.world.stepSimulation(h, 0, h);
    w.writeBack();
    // The solid pairs and the swept ones, merged with the trigger pairs (Contacts, SweptColliders).
    w.collect();
    // Enters and exits against the last step, delivered in creation order (Events).
    w.diff();
    w.deliver();
}

void PhysicsWorld::setGravity(const Vector3& g) {
    gravity_ = g;
    impl_->world.setGravity(physics::toB(g));
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    } else {
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    }
    impl_->matrixDirty = true;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::pairCount() const { return impl_->prev.size(); }

void PhysicsWorld::join(Collider& c) { impl_->join(c); }
void PhysicsWorld::leave(Collider& c) { impl_->leave(c, true, c.isController()); }
void PhysicsWorld::colliderDetached(Collider& c) { impl_->detachCollider(c); }
void PhysicsWorld::reshape(Collider& c, bool keepPairs) { impl_->reshape(c, keepPairs); }
void PhysicsWorld::bodyChanged(Rigidbody& rb) { impl_->bodyChanged(rb); }

void PhysicsWorld::bodyParamsChanged(Rigidbody& rb) {
    if (rb.inWorld_) impl_->applyParams(rb);
}

void PhysicsWorld::bodyDetached(Rigidbody& rb) { impl_->detachBody(rb); }
void PhysicsWorld::syncNow() { impl_->sync(true, true); }

Vector3 PhysicsWorld::colliderVelocity(const Collider& c) const {
    if (!c.inWorld_ || c.slot_ >= impl_->entries.size()) return Vector3::zero();
    return physics::toV(impl_->entries[c.slot_].velocity);
}

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, bool includeTriggers) {
    return impl_->raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

int PhysicsWorld::overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                std::uint32_t layerMask) {
    return impl_->overlapSphere(center, radius, out, layerMask);
}

int PhysicsWorld::moveController(CharacterController& cc, const Vector3& motion) {
    return impl_->moveController(cc, motion);
}

}  // namespace engine
