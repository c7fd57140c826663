// Swept colliders: the pairs one touched on its way from its last pose to this one, so a fast line
// or tail cannot pass through a trigger between two steps.
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

struct PhysicsWorldImpl::SweepCallback : btCollisionWorld::ContactResultCallback {
    PhysicsWorldImpl* w;
    Collider* self;
    const btCollisionObject* probe;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self->object_) return false;
        return w->objectsMayPair(probe, o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe;
        Collider* other = resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                  probeFirst ? i1 : i0);
        if (!other || !(self->trigger_ || other->trigger_) || !w->reportable(*self, *other)) return 0;
        for (const Pair& p : w->swept)
            if ((p.a == self && p.b == other) || (p.a == other && p.b == self)) return 0;
        Pair p{};
        bool swap = self->creationOrder() > other->creationOrder();
        p.a = swap ? other : self;
        p.b = swap ? self : other;
        p.key = pairKey(p.a, p.b);
        p.trigger = true;
        p.transient = true;
        w->swept.push_back(p);
        return 0;
    }
};

// Pairs a swept collider touched between its last pose and this one (the end pose is in cur).
void PhysicsWorldImpl::sweepMotion(Collider& c) {
    const btTransform& end = entries[c.slot_].pose;
    Vector3 p1 = toV(end.getOrigin());
    Quaternion q1 = toQ(end.getRotation());
    if (!c.hasPrev_) {
        c.hasPrev_ = true;
        c.prevPos_ = p1;
        c.prevRot_ = q1;
        return;
    }
    Vector3 p0 = c.prevPos_;
    Quaternion q0 = c.prevRot_;
    c.prevPos_ = p1;
    c.prevRot_ = q1;

    // The rigid motion from pose 0 to pose 1 as a screw: a turn by theta about an axis through
    // point k plus a slide d along it. A collider on a turning arm follows its arc exactly.
    Quaternion rel = (q1 * Quaternion::Inverse(q0)).normalized();
    if (rel.w < 0) rel = {-rel.x, -rel.y, -rel.z, -rel.w};
    float sinHalf = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    float theta = 2 * std::atan2(sinHalf, rel.w);
    Vector3 axis = sinHalf > 1e-7f ? Vector3{rel.x, rel.y, rel.z} / sinHalf : Vector3::up();
    Vector3 tr = p1 - rel * p0;
    float d = Vector3::Dot(tr, axis);
    Vector3 perp = tr - axis * d;
    bool screw = theta > 1e-4f;
    Vector3 k = screw ? (perp + Vector3::Cross(axis, perp) * (1.0f / std::tan(theta * 0.5f))) * 0.5f : Vector3{};

    btVector3 mn, mx;
    c.shape_->getAabb(btTransform::getIdentity(), mn, mx);
    Vector3 half = toV((mx - mn) * 0.5f);
    float minHalf = std::max(std::min({half.x, half.y, half.z}), 1e-3f);
    float reach = half.magnitude();
    float length;
    if (screw) {
        float r = (p0 - k - axis * Vector3::Dot(p0 - k, axis)).magnitude();
        length = std::sqrt(theta * (r + reach) * theta * (r + reach) + d * d);
    } else {
        length = (p1 - p0).magnitude();
    }
    int n = static_cast<int>(std::ceil(length / minHalf));
    if (n <= 1) return;
    if (n > 256) n = 256;

    sweepPoses.clear();
    btVector3 regionMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 regionMax = -regionMin;
    for (int i = 1; i < n; ++i) {
        float s = static_cast<float>(i) / n;
        Vector3 p;
        Quaternion q;
        if (screw) {
            Quaternion step = Quaternion::AngleAxis(theta * s * Mathf::Rad2Deg, axis);
            p = step * (p0 - k) + k + axis * (d * s);
            q = (step * q0).normalized();
        } else {
            p = Vector3::LerpUnclamped(p0, p1, s);
            q = Quaternion::Slerp(q0, q1, s);
        }
        sweepPoses.emplace_back(toB(q), toB(p));
        c.shape_->getAabb(sweepPoses.back(), mn, mx);
        regionMin.setMin(mn);
        regionMax.setMax(mx);
    }
    syncTriggersNear(regionMin, regionMax);

    btCollisionObject probe;
    probe.setCollisionShape(c.shape_);
    probe.setUserIndex(kColliderObject);
    probe.setUserPointer(&c);
    SweepCallback cb;
    cb.w = this;
    cb.self = &c;
    cb.probe = &probe;
    for (const btTransform& pose : sweepPoses) {
        probe.setWorldTransform(pose);
        world.contactTest(&probe, cb);
        triggerWorld.contactTest(&probe, cb);
    }
}

}  // namespace engine
