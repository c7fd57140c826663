// The character controller's move: out of what pushed into it, up (with the step height), along
// (sliding on walls), then down onto the ground or along a slope too steep to stand on.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

namespace {
// The result of one sweep. The defaults describe a clear path, so a sweep that is skipped or meets
// nothing reads as having gone the whole way.
struct SweepHit {
    bool hit = false;
    float fraction = 1;
    Vector3 normal;
    Vector3 point;
};

// Closest solid surface along a segment, ignoring one collider (the controller itself).
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    SolidRay(const btVector3& a, const btVector3& b, const Collider* self)
        : ClosestRayResultCallback(a, b), self(self) {}
    const Collider* self;
    // Returning m_closestHitFraction unchanged leaves the ray as long as it was, so a trigger, the
    // controller itself or a farther surface cannot hide a solid one behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorldImpl::resolve(r.m_collisionObject, index);
        if (!c || c == self || c->isTrigger() || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct ControllerSweep : btCollisionWorld::ClosestConvexResultCallback {
    ControllerSweep(const btVector3& a, const btVector3& b, CharacterController& cc, PhysicsWorld& w)
        : ClosestConvexResultCallback(a, b), self(&cc), world(&w) {}
    CharacterController* self;
    PhysicsWorld* world;
    // The object test comes first because it needs no lookup. The index picks the collider inside
    // an object made of several; -1 means no particular part was reported.
    bool accept(const btCollisionObject* o, int index) const {
        if (o->getUserIndex() == kColliderObject && o->getUserPointer() == self) return false;
        Collider* c = PhysicsWorldImpl::resolve(o, index);
        if (!c || c == self || c->isTrigger()) return false;
        return world->layersCollide(self->gameObject().layer(), c->gameObject().layer());
    }
    // An object that stands for one collider can be judged here. A body may hold several colliders
    // on different layers, so it is let through and each hit is judged in addSingleResult. Objects
    // of another kind are refused.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderObject) return accept(o, -1);
        return o->getUserIndex() == kBodyObject;
    }
    // A refused hit hands back the closest fraction so far, so it does not shorten the sweep and
    // the nearest accepted surface still wins.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (!accept(r.m_hitCollisionObject, index)) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};
}  // namespace

// Works on a local position through all the stages and writes the transform once at the end. The
// flags gather what each stage touched; they are returned and also kept on the controller. Both
// early returns leave the position, velocity and grounded state of the last move as they were.
int PhysicsWorldImpl::moveController(CharacterController& cc, const Vector3& motion) {
    if (!cc.isActiveAndEnabled()) return CollisionFlags::None;
    // Kept exactly as written: shorter moves are skipped entirely.
    if (motion.magnitude() < cc.minMove_) return CollisionFlags::None;
    if (!cc.shape_) cc.shape_ = cc.makeShape(Vector3::one());
    // The controller ignores triggers, so their poses can wait.
    sync(true, false);
    auto* shape = static_cast<btConvexShape*>(cc.shape_);
    const float skin = cc.skin_;
    // The y of a unit normal is the cosine of the surface's tilt, so the slope test is a plain
    // comparison: a limit of 45 degrees gives about 0.707.
    const float cosSlope = std::cos(cc.slopeLimit_ * Mathf::Deg2Rad);
    int flags = CollisionFlags::None;

    auto sweep = [&](const Vector3& from, const Vector3& to) {
        SweepHit h;
        // Below a millionth of a unit there is no useful direction to sweep, so it counts as a
        // free path.
        if ((to - from).sqrMagnitude() < 1e-12f) return h;
        btTransform a(btQuaternion::getIdentity(), toB(from)), b(btQuaternion::getIdentity(), toB(to));
        ControllerSweep cb(a.getOrigin(), b.getOrigin(), cc, owner);
        world.convexSweepTest(shape, a, b, cb);
        if (cb.hasHit()) {
            h.hit = true;
            h.fraction = static_cast<float>(cb.m_closestHitFraction);
            h.normal = toV(cb.m_hitNormalWorld).normalized();
            h.point = toV(cb.m_hitPointWorld);
        }
        return h;
    };
    // The small slack keeps a surface exactly at the slope limit walkable despite rounding.
    // Everything between walkable ground and a surface facing mostly down counts as a side.
    auto classify = [&](const Vector3& n) {
        if (n.y >= cosSlope - 1e-4f) return CollisionFlags::Below;
        if (n.y < -0.7f) return CollisionFlags::Above;
        return CollisionFlags::Sides;
    };
    // Moves along delta, sliding on what it hits; walls (too steep to walk) slide horizontally.
    auto slide = [&](Vector3 pos, Vector3 delta, bool horizontal) {
        // Each round spends some of the motion and turns the remainder along the surface. Four
        // rounds are enough for a corner; whatever is left after that is dropped, so the loop
        // cannot bounce between walls for long.
        for (int it = 0; it < 4; ++it) {
            float len = delta.magnitude();
            if (len < 1e-6f) break;
            Vector3 dir = delta / len;
            SweepHit h = sweep(pos, pos + delta);
            if (!h.hit) {
                pos += delta;
                break;
            }
            // Stops one skin width short of the surface. With len 1, fraction 0.5 and skin 0.08
            // the travel is 0.42 and 0.58 is left to slide. The clamp keeps a hit nearer than the
            // skin from moving the controller backwards.
            float travel = std::max(0.0f, len * h.fraction - skin);
            pos += dir * travel;
            int f = classify(h.normal);
            flags |= f;
            Vector3 n = h.normal;
            // A leaning wall is treated as upright, so it cannot turn level motion into climbing
            // or sinking. A normal with no horizontal part gives no direction to slide along, and
            // the move ends there.
            if (horizontal && f != CollisionFlags::Below) {
                n.y = 0;
                n = n.normalized();
                if (n.sqrMagnitude() == 0) break;
            }
            Vector3 rest = dir * (len - travel);
            // Takes out the part that runs into the surface: a rest of (1, 0, 1) against the
            // normal (-1, 0, 0) becomes (0, 0, 1).
            delta = rest - n * Vector3::Dot(rest, n);
            // Walkable ground keeps its tilted normal, which would bend the motion uphill. The
            // height for that comes from the step rise, so this pass stays level.
            if (horizontal) delta.y = 0;
        }
        return pos;
    };

    Transform& t = cc.transform();
    const Vector3 start = t.position() + cc.center_;
    Vector3 pos = start;

    // Out of anything we were pushed into since the last move.
    {
        // A temporary object that is never added to the world; it only lends the shape and a pose
        // to the contact test.
        btCollisionObject probe;
        probe.setCollisionShape(shape);
        struct Cb : btCollisionWorld::ContactResultCallback {
            CharacterController* self;
            PhysicsWorld* world;
            const btCollisionObject* probe;
            Vector3 push;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return !(o->getUserIndex() == kColliderObject && o->getUserPointer() == self);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                     const btCollisionObjectWrapper* w1, int, int i1) override {
                // Only real overlap pushes; a contact with a gap, or one that just touches, is
                // left alone.
                if (cp.getDistance() >= 0) return 0;
                // Bullet may pass the probe as either side, so the other object, its index and the
                // direction of the normal all depend on this.
                const bool probeFirst = w0->getCollisionObject() == probe;
                Collider* c = PhysicsWorldImpl::resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                        probeFirst ? i1 : i0);
                if (!c || c == self || c->isTrigger()) return 0;
                if (!world->layersCollide(self->gameObject().layer(), c->gameObject().layer())) return 0;
                Vector3 n = toV(cp.m_normalWorldOnB);  // toward body 0
                if (!probeFirst) n = -n;
                Vector3 p = n * static_cast<float>(-cp.getDistance());
                // Keeps the deepest push on each axis instead of adding them up: two contacts 0.02
                // deep in the same floor lift by 0.02, not 0.04.
                for (int i = 0; i < 3; ++i)
                    if (std::fabs(p[i]) > std::fabs(push[i])) push[i] = p[i];
                return 0;
            }
        } cb;
        cb.self = &cc;
        cb.world = &owner;
        cb.probe = &probe;
        // Leaving one surface can press into another, so the test is repeated from the new
        // position, at most three times, until hardly any push is left.
        for (int it = 0; it < 3; ++it) {
            cb.push = Vector3::zero();
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toB(pos)));
            world.contactTest(&probe, cb);
            if (cb.push.sqrMagnitude() < 1e-10f) break;
            // Goes slightly beyond the measured depth, so rounding does not leave the shape still
            // overlapping.
            pos += cb.push * 1.001f;
        }
    }

    Vector3 horizontal{motion.x, 0, motion.z};
    float up = motion.y > 0 ? motion.y : 0;
    float down = motion.y < 0 ? -motion.y : 0;
    float stepUp = 0;
    // grounded_ still holds the result of the previous move here. A controller in the air or
    // without horizontal motion gets no step height.
    if (cc.grounded_ && cc.stepOffset_ > 0 && horizontal.sqrMagnitude() > 1e-12f) stepUp = cc.stepOffset_;

    // Up: the wanted rise plus the step height (the step part is given back below).
    if (up + stepUp > 0) {
        Vector3 target = pos + Vector3{0, up + stepUp, 0};
        SweepHit h = sweep(pos, target);
        float rise = up + stepUp;
        if (h.hit) {
            rise = std::max(0.0f, rise * h.fraction - skin);
            flags |= classify(h.normal);
        }
        // Only the height really gained may be given back. With a step of 0.3, no upward motion, a
        // ceiling hit at fraction 0.5 and skin 0.08, the rise is 0.07, so stepUp shrinks to 0.07
        // and the drop does not go too deep.
        stepUp = std::max(0.0f, std::min(stepUp, rise));
        pos.y += rise;
    }
    pos = slide(pos, horizontal, true);
    // The wanted fall plus the borrowed step height: falling 0.05 after a step rise of 0.3 sweeps
    // down 0.35. Over a low obstacle the sweep ends early, which is what leaves the controller
    // standing on top.
    const float drop = down + stepUp;
    if (drop > 0) {
        SweepHit h = sweep(pos, pos - Vector3{0, drop, 0});
        if (h.hit) {
            float travel = std::max(0.0f, drop * h.fraction - skin);
            pos.y -= travel;
            int f = classify(h.normal);
            if (f != CollisionFlags::Below && h.normal.y > 0.01f) {
                // The rounded bottom resting on an edge sees a tilted normal; it stands if the
                // surface just past the edge is walkable (a real slope is not).
                Vector3 in{-h.normal.x, 0, -h.normal.z};
                in = in.normalized() * 0.05f;
                // The normal leans away from the edge, so going against its horizontal part lands
                // 0.05 inside the surface. The ray runs from just above the hit height to just
                // below it and reads the true normal there.
                btVector3 a = toB(h.point + in + Vector3{0, 0.05f, 0}), b = toB(h.point + in - Vector3{0, 0.1f, 0});
                SolidRay ray(a, b, &cc);
                world.rayTest(a, b, ray);
                if (ray.hasHit() && ray.m_hitNormalWorld.y() >= cosSlope - 1e-4f) f = CollisionFlags::Below;
            }
            if (f == CollisionFlags::Below) {
                flags |= f;
            } else {
                // Too steep to stand on: slide down along it.
                flags |= CollisionFlags::Sides;
                // The unused part of the drop, turned along the slope. The slide is not
                // horizontal, so it keeps its downward part.
                Vector3 rest{0, -(drop - travel), 0};
                pos = slide(pos, rest - h.normal * Vector3::Dot(rest, h.normal), false);
            }
        } else {
            pos.y -= drop;
        }
    }

    t.setPosition(pos - cc.center_);
    const float dt = Time::deltaTime();
    // Measured from the distance really covered, push-out included, so a controller held by a wall
    // reports no speed into it. A zero time step gives zero instead of a division by zero.
    cc.vel_ = dt > 0 ? (pos - start) / dt : Vector3::zero();
    cc.flags_ = flags;
    cc.grounded_ = (flags & CollisionFlags::Below) != 0;
    if (cc.object_) {
        // Queries see the new place at once. Recording the stamp lets the next sync skip this
        // Bullet update, while the entry, whose own stamp is untouched, is still refreshed.
        cc.object_->setWorldTransform(PhysicsWorldImpl::shapePose(cc));
        worldOf(cc.object_).updateSingleAabb(cc.object_);
        cc.syncedStamp_ = t.changeStamp();
    }
    return flags;
}

}  // namespace engine
