// Colliders joining and leaving the worlds: their Bullet objects, their slots in our entries, and
// their shapes replaced when they change.
#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

// Relies on join having set the slot, body, shape and synced values. The new Bullet object belongs
// to the collider until leave deletes it, and the entry is filled with the same pose so both start
// in step.
void PhysicsWorldImpl::addObject(Collider& c) {
    const bool moving = hasBodyOrController(c);
    btCollisionObject* obj;
    if (c.trigger_) {
        // Never simulated: a plain object in the trigger world.
        obj = new btCollisionObject();
        obj->setCollisionShape(c.shape_);
        obj->setCollisionFlags(obj->getCollisionFlags() | (moving ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                  : btCollisionObject::CF_STATIC_OBJECT));
    } else if (moving) {
        // Mass 0 and no motion state: forces do not move this body, its pose is written by sync.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape_);
        auto* rb = new btRigidBody(info);
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        obj = rb;
    } else {
        obj = new btCollisionObject();
        obj->setCollisionShape(c.shape_);
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    if (c.trigger_) obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The tags let a hit be traced back to its collider. They and the pose are set before insert,
    // because adding an object already computes its bounds from the pose.
    obj->setUserIndex(kColliderObject);
    obj->setUserPointer(&c);
    btTransform tr = shapePose(c);
    obj->setWorldTransform(tr);
    obj->setInterpolationWorldTransform(tr);
    c.object_ = obj;
    insert(obj);

    Entry& e = entries[c.slot_];
    e.own = true;
    e.trigger = c.trigger_;
    e.mover = moving;
    e.trackVel = c.trigger_ && c.body_;
    e.layer = c.syncedLayer_;
    e.body = c.body_;
    e.shape = shapeDesc(c.shape_);
    e.pose = tr;
    e.stamp = c.syncedStamp_;
    place(e.shape, tr, e.placed);
    // Starting from the current place keeps the first velocity measurement from seeing a jump from
    // the origin.
    e.lastOrigin = tr.getOrigin();
    e.velocity.setZero();
}

void PhysicsWorldImpl::insert(btCollisionObject* obj) {
    if (inTriggerWorld(obj)) {
        // Group 1 with mask -1 passes Bullet's own mask test for every object here, so layers are
        // not expressed through these numbers.
        triggerWorld.addCollisionObject(obj, 1, -1);
        obj->forceActivationState(ISLAND_SLEEPING);
    } else if (auto* rb = btRigidBody::upcast(obj)) {
        world.addRigidBody(rb, 1, -1);
        // Keeps Bullet from putting the body to sleep while it stands still.
        if (rb->isKinematicObject()) rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        world.addCollisionObject(obj, 1, -1);
        // Static objects are kept out of the per-step bounds update; we update them when moved.
        obj->forceActivationState(ISLAND_SLEEPING);
    }
}

// Chooses by the same tests as insert, so an object must not change its kind while it is in a
// world.
void PhysicsWorldImpl::remove(btCollisionObject* obj) {
    if (inTriggerWorld(obj))
        triggerWorld.removeCollisionObject(obj);
    else if (auto* rb = btRigidBody::upcast(obj))
        world.removeRigidBody(rb);
    else
        world.removeCollisionObject(obj);
}

// Re-register with the broadphase so the pair filter runs again (layer or matrix change).
void PhysicsWorldImpl::refreshProxy(btCollisionObject* obj) {
    remove(obj);
    insert(obj);
}

// The slot comes first because addObject writes into the entry. A solid collider under a dynamic
// body becomes a part of that body's compound and gets no object of its own; all others get one.
void PhysicsWorldImpl::join(Collider& c) {
    if (c.inWorld_) return;
    c.inWorld_ = true;
    addSlot(c);
    c.body_ = c.isController() ? nullptr : c.gameObject().getComponentInParent<Rigidbody>();
    const Transform& t = c.transform();
    c.syncedLayer_ = c.gameObject().layer();
    c.syncedScale_ = absV(t.lossyScale());
    c.syncedStamp_ = t.changeStamp();
    c.hasPrev_ = false;
    if (!c.shape_) c.shape_ = c.makeShape(c.syncedScale_);
    if (c.body_ && !c.body_->kinematic_ && !c.trigger_) {
        Rigidbody& rb = *c.body_;
        c.part_ = static_cast<int>(rb.parts_.size());
        rb.parts_.push_back(&c);
        // Only marked here: sync rebuilds the compound once, however many parts have joined.
        rb.rebuild_ = true;
    } else {
        addObject(c);
    }
}

// colliders and entries run in parallel, and slot_ is the index into both. The lists of statics
// and movers go stale whenever slots change.
void PhysicsWorldImpl::addSlot(Collider& c) {
    c.slot_ = static_cast<std::uint32_t>(colliders.size());
    colliders.push_back(&c);
    entries.emplace_back();
    entries.back().collider = &c;
    entries.back().order = c.creationOrder();
    staticsDirty = moversDirty = true;
}

// Fills the gap with the last element, so no other slot moves: removing B from A, B, C, D gives A,
// D, C and D takes slot 1. The order of colliders therefore says nothing about their age.
void PhysicsWorldImpl::removeSlot(Collider& c) {
    Collider* last = colliders.back();
    colliders[c.slot_] = last;
    entries[c.slot_] = entries.back();
    last->slot_ = c.slot_;
    colliders.pop_back();
    entries.pop_back();
    staticsDirty = moversDirty = true;
}

// Pairs dropped from prev end silently, since diff has nothing left to compare and queues no exit
// for them.
void PhysicsWorldImpl::erasePairs(const Collider& c) {
    std::erase_if(prev, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

// Does nothing for a collider that is not in a world. With endPairs false the pairs stay in prev,
// so a collider that rejoins and still touches gets no second enter.
void PhysicsWorldImpl::leave(Collider& c, bool endPairs, bool keepShape) {
    if (!c.inWorld_) return;
    if (c.object_) {
        remove(c.object_);
        delete c.object_;
        c.object_ = nullptr;
    }
    if (c.part_ >= 0 && c.body_) {
        Rigidbody& rb = *c.body_;
        rb.parts_.erase(rb.parts_.begin() + c.part_);
        // The parts behind the removed one move down by one, and part_ has to match their new
        // index.
        for (std::size_t i = 0; i < rb.parts_.size(); ++i) rb.parts_[i]->part_ = static_cast<int>(i);
        c.part_ = -1;
        // The compound still holds the shape: rebuild it now, before the shape goes.
        if (rb.inWorld_) rebuildBody(rb);
    }
    c.part_ = -1;
    if (!keepShape) {
        delete c.shape_;
        c.shape_ = nullptr;
    }
    removeSlot(c);
    c.body_ = nullptr;
    c.inWorld_ = false;
    if (endPairs) erasePairs(c);
}

// Rejoin every collider at or below the body's object, keeping their pairs (ownership moved).
void PhysicsWorldImpl::rehome(Rigidbody& rb) {
    const Transform& root = rb.transform();
    // Gathered first, because leave and join both change colliders and would upset a loop over it.
    std::vector<Collider*> moved;
    for (Collider* c : colliders)
        if (!c->isController() && c->transform().isChildOf(root)) moved.push_back(c);
    // Slot order depends on past removals; sorting makes the parts join in creation order.
    std::sort(moved.begin(), moved.end(),
              [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
    // Everyone leaves before anyone joins, so no collider is left registered under the old owner
    // while others rejoin.
    for (Collider* c : moved) leave(*c, false, false);
    for (Collider* c : moved) join(*c);
}

void PhysicsWorldImpl::replaceShape(Collider& c, btCollisionShape* s) {
    btCollisionShape* old = c.shape_;
    c.shape_ = s;
    if (c.object_) {
        c.object_->setCollisionShape(s);
        shapeResized(c);
    } else if (c.part_ >= 0 && c.body_) {
        rebuildBody(*c.body_);
    }
    // Deleted last, once the object or the rebuilt compound uses the new shape.
    delete old;
}

// The collider's own object has a shape of another size: Bullet's pairs of it start again, and our
// entry takes the new size.
void PhysicsWorldImpl::shapeResized(Collider& c) {
    btCollisionWorld& cw = worldOf(c.object_);
    // Contact data cached for the old shape is dropped with the pairs. An object without a
    // broadphase handle has none to clear.
    if (c.object_->getBroadphaseHandle())
        cw.getPairCache()->cleanProxyFromPairs(c.object_->getBroadphaseHandle(), cw.getDispatcher());
    cw.updateSingleAabb(c.object_);
    Entry& e = entries[c.slot_];
    e.shape = shapeDesc(c.shape_);
    // Makes the stamp stale, so the entry is placed again with the new size even if the transform
    // has not moved.
    e.stamp = 0;
}

void PhysicsWorldImpl::detachCollider(Collider& c) {
    leave(c, true, false);
    // leave returns early outside a world, yet a controller can own a shape there because
    // moveController makes one on demand. After a full leave the pointer is null and this does
    // nothing.
    delete c.shape_;
    c.shape_ = nullptr;
    // Events of this step not delivered yet lose their collider.
    for (std::size_t i = delivering; i < events.size(); ++i) {
        if (events[i].pair.a == &c || events[i].pair.b == &c) events[i].pair.a = events[i].pair.b = nullptr;
    }
}

void PhysicsWorldImpl::reshape(Collider& c, bool keepPairs) {
    if (!c.inWorld_) {
        // The stale shape is only dropped; the next moveController or join builds a new one from
        // the current settings.
        if (c.isController() && c.shape_) {
            delete c.shape_;
            c.shape_ = nullptr;
        }
        return;
    }
    if (keepPairs) {
        replaceShape(c, c.makeShape(c.syncedScale_));
        return;
    }
    // Ends the pairs without an exit, so a touch that still holds is reported as a new enter.
    leave(c, true, false);
    join(c);
}

}  // namespace engine
