// The pose sync: Bullet objects and our entries brought up to the transforms (only what changed).
#include "engine/core/Transform.h"
#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

// Brings the world up to the transforms. Every collider's own pose (our entries) is refreshed;
// the Bullet objects of triggers only when asked (queries that can see triggers).
void PhysicsWorldImpl::sync(bool forQuery, bool withTriggers) {
    if (matrixDirty) {
        matrixDirty = false;
        for (Collider* c : colliders)
            if (c->object_) refreshProxy(c->object_);
        for (Rigidbody* rb : bodies) refreshProxy(rb->rb_);
    }
    for (Rigidbody* rb : bodies)
        if (rb->rebuild_) rebuildBody(*rb);
    bool swept = false;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider& c = *colliders[i];
        if (!c.object_) continue;
        Entry& e = entries[i];
        swept |= c.swept_;
        const int layer = c.gameObject().layer();
        if (layer != c.syncedLayer_) {
            c.syncedLayer_ = layer;
            e.layer = layer;
            refreshProxy(c.object_);
        }
        const Transform& t = c.transform();
        const std::uint64_t stamp = t.changeStamp();
        if (stamp != e.stamp) {
            if (!c.isController()) {
                Vector3 s = absV(t.lossyScale());
                if (!same(s, c.syncedScale_)) {
                    // A scaled parent (a line stretched every step) reshapes without ending pairs.
                    c.syncedScale_ = s;
                    if (c.object_ && c.resizeShape(c.shape_, s))
                        shapeResized(c);
                    else
                        replaceShape(c, c.makeShape(s));
                }
            }
            e.stamp = stamp;
            e.pose = shapePose(c);
            place(e.shape, e.pose, e.placed);
            if (!e.mover) {
                // A static that moves leaves the static grid (one rebuild) and is tested on its own
                // until it has stood still for a while (TriggerPairs).
                e.still = 0;
                if (!e.roaming) {
                    e.roaming = true;
                    staticsDirty = true;
                }
            }
        }
        if (e.trigger && !withTriggers) continue;
        if (stamp == c.syncedStamp_) continue;
        c.syncedStamp_ = stamp;
        c.object_->setWorldTransform(e.pose);
        if (forQuery || e.trigger || c.object_->isStaticObject()) worldOf(c.object_).updateSingleAabb(c.object_);
    }
    anySwept = swept;
    for (Rigidbody* rb : bodies) {
        const Transform& t = rb->transform();
        const bool written = t.changeStamp() != rb->writtenStamp_;
        if (!written && !rb->hasMovePos_ && !rb->hasMoveRot_) continue;
        btTransform tr = rb->rb_->getWorldTransform();
        if (written) tr = btTransform(toB(t.rotation()), toB(t.position()));
        if (rb->hasMovePos_) tr.setOrigin(toB(rb->movePos_));
        if (rb->hasMoveRot_) tr.setRotation(toB(rb->moveRot_));
        rb->hasMovePos_ = rb->hasMoveRot_ = false;
        rb->writtenStamp_ = t.changeStamp();
        rb->rb_->setWorldTransform(tr);
        rb->rb_->setInterpolationWorldTransform(tr);
        rb->rb_->activate(true);
        if (forQuery) world.updateSingleAabb(rb->rb_);
    }
}

// Velocity of the moving triggers over the step, as Bullet measures its kinematic bodies.
void PhysicsWorldImpl::trackVelocities(float h) {
    if (btFuzzyZero(h)) return;
    auto track = [h](Entry& e) {
        if (!e.trackVel) return;
        const btVector3& o = e.pose.getOrigin();
        e.velocity = (o - e.lastOrigin) / h;
        e.lastOrigin = o;
    };
    // Only movers are measured: their list while it is up to date, else every entry.
    if (moversDirty) {
        for (Entry& e : entries) track(e);
    } else {
        for (std::uint32_t id : movers) track(entries[id]);
    }
}

// Brings up to date the Bullet pose of every trigger a sweep through these bounds could touch:
// the ones whose new pose or whose stale Bullet pose lies near them. A trigger left stale is
// outside the bounds both where Bullet last saw it and where it is now, so no probe meets it
// either way. Updating all of them instead (hundreds of moving line segments) costs far more
// than the sweep itself.
void PhysicsWorldImpl::syncTriggersNear(btVector3 mn, btVector3 mx) {
    const btVector3 pad(0.25f, 0.25f, 0.25f);
    mn -= pad;
    mx += pad;
    auto meets = [&](const btVector3& a, const btVector3& b) {
        return a.x() <= mx.x() && mn.x() <= b.x() && a.y() <= mx.y() && mn.y() <= b.y() && a.z() <= mx.z() &&
               mn.z() <= b.z();
    };
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Entry& e = entries[i];
        Collider& c = *colliders[i];
        if (!e.own || !e.trigger || c.syncedStamp_ == e.stamp) continue;
        const btBroadphaseProxy* proxy = c.object_->getBroadphaseHandle();
        if (proxy && !meets(toB(e.placed.mn), toB(e.placed.mx)) && !meets(proxy->m_aabbMin, proxy->m_aabbMax))
            continue;
        c.syncedStamp_ = e.stamp;
        c.object_->setWorldTransform(e.pose);
        triggerWorld.updateSingleAabb(c.object_);
    }
}

}  // namespace engine
