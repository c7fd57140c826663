// Queries: the closest hit along a ray and the colliders a sphere overlaps, in creation order.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

// Answers spatial queries by running Bullet's ray and contact tests against two worlds, the main
// one and the trigger one. Both methods call sync before testing, then pass a local callback that
// maps each Bullet object back to its Collider through resolve and drops those outside the layer
// mask. One callback serves both worlds, so their results merge as they arrive. On a miss, raycast
// returns false and leaves hit untouched.
bool PhysicsWorldImpl::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                               std::uint32_t layerMask, bool includeTriggers) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    // An infinite length would make the end point infinite or NaN; NaN itself already failed the
    // test above.
    if (!std::isfinite(maxDistance)) maxDistance = 1e6f;
    sync(true, includeTriggers);
    struct Cb : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        std::uint32_t mask;
        bool triggers;
        Collider* best = nullptr;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = PhysicsWorldImpl::resolve(r.m_collisionObject, index);
            if (!c) return m_closestHitFraction;
            // Layer 3 needs bit 3, so a mask of 8 accepts it. Returning the unchanged fraction
            // lets a collider behind a rejected one still win.
            if (!((mask >> c->gameObject().layer()) & 1u)) return m_closestHitFraction;
            if (c->isTrigger() && !triggers) return m_closestHitFraction;
            // Keeps best in step with the point and normal the base class stores; on a tie the
            // first hit stays.
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            best = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    btVector3 from = toB(origin), to = toB(origin + dir * maxDistance);
    Cb cb(from, to);
    cb.mask = layerMask;
    cb.triggers = includeTriggers;
    world.rayTest(from, to, cb);
    // Triggers are rejected by the callback anyway when not asked for.
    if (includeTriggers) triggerWorld.rayTest(from, to, cb);
    if (!cb.best) return false;
    hit.collider = cb.best;
    hit.point = toV(cb.m_hitPointWorld);
    hit.normal = toV(cb.m_hitNormalWorld).normalized();
    // The fraction runs along from-to: 0.25 of a 40 unit ray is 10.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
    return true;
}

// Triggers always count here, and whatever out held before is lost.
int PhysicsWorldImpl::overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                    std::uint32_t layerMask) {
    out.clear();
    sync(true, true);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toB(center)));
    struct Cb : btCollisionWorld::ContactResultCallback {
        std::vector<Collider*>* out;
        std::uint32_t mask;
        const btCollisionObject* probe;
        // Skips Bullet's own group filter; layers are checked per collider below.
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Bullet also reports points that are near but still apart, with a positive distance.
            if (cp.getDistance() > 0) return 0;
            // The probe can come on either side, and the index must be taken from the same side as
            // the object.
            const bool probeFirst = w0->getCollisionObject() == probe;
            Collider* c = PhysicsWorldImpl::resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                    probeFirst ? i1 : i0);
            if (!c || !((mask >> c->gameObject().layer()) & 1u)) return 0;
            // One collider can yield several contact points.
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.out = &out;
    cb.mask = layerMask;
    cb.probe = &probe;
    world.contactTest(&probe, cb);
    triggerWorld.contactTest(&probe, cb);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
    return static_cast<int>(out.size());
}

}  // namespace engine
