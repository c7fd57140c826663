// Event dispatch: the enters and exits against the previous step, delivered to the behaviours of both
// sides (and of their bodies) in creation order.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/physics/world/WorldImpl.h"

namespace engine {
using namespace physics;

// Begins and ends against the previous step, then prev = what touches now.
void PhysicsWorldImpl::diff() {
    events.clear();
    begins.clear();
    std::size_t i = 0, j = 0;
    // Both lists are sorted by key with one entry per pair, so a single walk finds every
    // difference. With prev {3, 5} and cur {5, 8}, 3 ends, 5 goes on and 8 begins.
    while (i < prev.size() || j < cur.size()) {
        if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
            events.push_back({prev[i], false});
            ++i;
        } else if (i == prev.size() || cur[j].key < prev[i].key) {
            // Held back as an index, so that the ends found in this walk are queued before the
            // begins.
            begins.push_back(j);
            ++j;
        } else {
            // Still touching; one that was only swept through now has left.
            if (cur[j].transient) events.push_back({prev[i], false});
            ++i;
            ++j;
        }
    }
    for (std::size_t b : begins) events.push_back({cur[b], true});
    for (std::size_t b : begins)
        if (cur[b].transient) events.push_back({cur[b], false});
    // Must follow the loops above, whose indices point into cur. With swept-through pairs gone
    // from prev, the same pair can enter again next step.
    std::erase_if(cur, [](const Pair& p) { return p.transient; });
    prev.swap(cur);
}

void PhysicsWorldImpl::send(GameObject& g, Collider& self, Collider& other, const Event& e) {
    if (!g.activeInHierarchy()) return;
    const auto& comps = g.components();
    // Goes by index and reads the size again each round, since a handler may add components.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b) continue;
        if (e.pair.trigger) {
            if (e.enter)
                b->onTriggerEnter(other);
            else
                b->onTriggerExit(other);
        } else {
            // Filled anew for each behaviour, because all of them are handed the same scratch
            // object.
            fillCollision(self, other, e);
            if (e.enter)
                b->onCollisionEnter(scratch);
            else
                b->onCollisionExit(scratch);
        }
        // A handler may have switched the object off; its remaining behaviours then hear nothing.
        if (!g.activeInHierarchy()) return;
    }
}

void PhysicsWorldImpl::fillCollision(Collider& self, Collider& other, const Event& e) {
    scratch.collider = &other;
    scratch.gameObject = &other.gameObject();
    scratch.relativeVelocity = self.velocity() - other.velocity();
    scratch.contacts.clear();
    // An exit carries no contacts: its pair can come from the previous step, whose points scan has
    // already cleared.
    if (!e.enter) return;
    // Stored normals point toward the pair's a, so they are flipped when self is b. Each side thus
    // gets normals that point toward itself.
    const bool selfFirst = e.pair.a == &self;
    for (int i = 0; i < e.pair.n; ++i) {
        const PointRec& r = points[e.pair.pts][i];
        scratch.contacts.push_back({r.point, selfFirst ? r.normal : -r.normal, r.separation, &self, &other});
    }
}

void PhysicsWorldImpl::deliverSide(Collider& self, Collider& other, const Event& e) {
    GameObject& g = self.gameObject();
    send(g, self, other, e);
    Rigidbody* rb = self.attachedRigidbody();
    // A collider on the body's own object was served by the first send; without this test it would
    // be told twice.
    if (rb && &rb->gameObject() != &g) send(rb->gameObject(), self, other, e);
}

void PhysicsWorldImpl::deliver() {
    for (std::size_t i = 0; i < events.size(); ++i) {
        delivering = i + 1;
        Event& e = events[i];
        // detachCollider blanks the pairs of waiting events whose collider is gone, and those are
        // passed over.
        if (e.pair.a && e.pair.b) deliverSide(*e.pair.a, *e.pair.b, e);
        if (e.pair.a && e.pair.b) deliverSide(*e.pair.b, *e.pair.a, e);
    }
    delivering = 0;
    events.clear();
}

}  // namespace engine
