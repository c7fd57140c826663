// The two Bullet worlds and the pair filter that keeps Bullet to the pairs our rule reports.
#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o) : owner(o) {
    filter.w = this;
    dispatcher.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    triggerWorld.getPairCache()->setOverlapFilterCallback(&noPairs);
    triggerWorld.setForceUpdateAllAabbs(false);
    world.setForceUpdateAllAabbs(false);
    // Hundreds of kinematic proxies move every step: one tree-against-tree pass per step is far
    // cheaper than a tree query per moved proxy.
    broadphase.m_deferedcollide = true;
    // The trigger world never looks for pairs (its filter refuses them all), yet an immediate
    // broadphase searches both trees for partners on every bounds update. Deferred, an update
    // only moves the leaf; the trees that rays and contact tests walk are the same.
    triggerBroadphase.m_deferedcollide = true;
    world.setGravity(btVector3(0, -9.81f, 0));
    prev.reserve(1024);
    cur.reserve(1024);
    points.reserve(256);
    events.reserve(256);
    begins.reserve(256);
    swept.reserve(64);
    sweepPoses.reserve(256);
}

bool physics::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return w->objectsMayPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject));
}

}  // namespace engine
