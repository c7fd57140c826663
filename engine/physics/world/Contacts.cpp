// The touching pairs of a step: solid pairs from Bullet's contact manifolds, with their points, merged
// with the trigger pairs and the swept ones into one sorted list.
#include <algorithm>

#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

namespace {
// Solid pairs count as touching a little before the solver settles them, so resting contacts do
// not flicker between enter and exit.
constexpr float kTouchDistance = 0.01f;
}  // namespace

void PhysicsWorldImpl::addPoint(Collider* c0, Collider* c1, const btManifoldPoint& pt, bool isTransient) {
    bool swap = c0->creationOrder() > c1->creationOrder();
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    std::uint64_t key = pairKey(a, b);
    if (cur.empty() || cur.back().key != key) {
        cur.push_back({key, a, b, a->trigger_ || b->trigger_, isTransient, 0, 0});
    }
    Pair& p = cur.back();
    if (p.n < 4) {
        if (p.n == 0) {
            p.pts = static_cast<std::uint32_t>(points.size());
            points.emplace_back();
        }
        btVector3 n = pt.m_normalWorldOnB;  // from body 1 toward body 0
        PointRec& r = points[p.pts][p.n++];
        r.point = toV((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        r.normal = toV(swap ? -n : n);
        r.separation = static_cast<float>(pt.getDistance());
    }
}

// Solid pairs (and triggers against dynamic compounds) from Bullet's contact manifolds.
void PhysicsWorldImpl::scan() {
    points.clear();
    const int nm = dispatcher.getNumManifolds();
    for (int i = 0; i < nm; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = resolve(o0, pt.m_index0);
            Collider* c1 = resolve(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trig = c0->trigger_ || c1->trigger_;
            const float d = static_cast<float>(pt.getDistance());
            if (trig ? d > 0 : d > kTouchDistance) continue;
            if (!reportable(*c0, *c1)) continue;
            addPoint(c0, c1, pt, false);
        }
    }
}

void PhysicsWorldImpl::collect() {
    scan();
    swept.clear();
    if (anySwept) {
        for (Collider* c : colliders)
            if (c->swept_ && c->object_) sweepMotion(*c);
    }
    for (const Pair& p : swept) cur.push_back(p);
    std::sort(cur.begin(), cur.end(), [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.transient < y.transient;  // a real touch first, so it wins the merge
    });
    // Merge duplicates (several manifolds or sweeps for one collider pair).
    std::size_t w = 0;
    for (std::size_t r = 0; r < cur.size(); ++r) {
        if (w > 0 && cur[w - 1].key == cur[r].key) {
            Pair& keep = cur[w - 1];
            keep.transient = keep.transient && cur[r].transient;
            if (cur[r].n > 0 && keep.n == 0) {
                keep.pts = cur[r].pts;
                keep.n = cur[r].n;
            } else {
                for (int i = 0; i < cur[r].n && keep.n < 4; ++i) points[keep.pts][keep.n++] = points[cur[r].pts][i];
            }
            continue;
        }
        cur[w++] = cur[r];
    }
    cur.resize(w);
}

}  // namespace engine
