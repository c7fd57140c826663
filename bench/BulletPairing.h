#pragma once
// Trigger pairing the way engines built on Bullet usually do it, to time our physics world's own
// pairing against: every trigger is a btPairCachingGhostObject in a btCollisionWorld on a
// btDbvtBroadphase, the broadphase's overlapping-pair callback (btGhostPairCallback) keeps each
// ghost's list of the objects whose bounds meet its own, and every step each ghost's list is walked
// and each pair on it is tested. An overlap filter callback keeps out of the broadphase the pairs
// our world never reports (two parts of one body, layers that ignore each other, no trigger, nothing
// moving), so Bullet keeps no pairs we would not.
//
// Two ways to test the pairs on the ghosts' lists:
//   OurTests   the same exact overlap tests our world uses, on the same padded bounds, so the touches
//              and the events must come out identical; only the pairing differs.
//   Bullets    Bullet's own narrowphase: the world's collision algorithms dispatched on the
//              broadphase pairs, a pair touching while one of its contact points has a distance of
//              zero or less. Bullet rounds the edges of its boxes by the collision margin and keeps
//              contact points over a few steps, so its touches can differ from ours at grazing
//              contacts; its events are counted against ours, not required to match.
//
// The mirror reads the same colliders and transforms as our world (a collider's body, trigger flag,
// layer, shape at its world scale, pose and whether it is in the world) and reports the same events:
// enters and exits of collider pairs, and the pairs that stay touching.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <compare>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/world/BulletMath.h"
#include "engine/physics/world/Shapes.h"

namespace bench {

// An enter or an exit of a collider pair, by the two colliders' creation orders (lower first).
struct PairEvent {
    std::uint64_t a, b;
    bool enter;
    friend auto operator<=>(const PairEvent&, const PairEvent&) = default;
    friend bool operator==(const PairEvent&, const PairEvent&) = default;
};

inline PairEvent pairEvent(std::uint64_t x, std::uint64_t y, bool enter) {
    return x < y ? PairEvent{x, y, enter} : PairEvent{y, x, enter};
}

// What one side reported in one step: its events in a fixed order, and the pairs that kept touching.
struct StepReport {
    std::vector<PairEvent> events;
    long stays = 0;
    long enters() const { return std::count_if(events.begin(), events.end(), [](const PairEvent& e) { return e.enter; }); }
    long exits() const { return static_cast<long>(events.size()) - enters(); }
    // Sorted, each event once (a pair's event reaches both of its colliders).
    void normalise() {
        std::sort(events.begin(), events.end());
        events.erase(std::unique(events.begin(), events.end()), events.end());
    }
};

class BulletPairing {
public:
    enum class Narrowphase { OurTests, Bullets };

    BulletPairing(const engine::PhysicsWorld& layers, Narrowphase n) : layers_(layers), narrow_(n) {
        filter_.owner = this;
        broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    }
    ~BulletPairing() {
        for (Obj& o : objs_) {
            if (o.in) world_.removeCollisionObject(o.object);
            delete o.object;
            delete o.shape;
        }
    }
    BulletPairing(const BulletPairing&) = delete;
    BulletPairing& operator=(const BulletPairing&) = delete;

    // Mirrors a collider; it joins at the next step if it is in the world then.
    void add(engine::Collider& c) {
        Obj o;
        o.collider = &c;
        o.order = c.creationOrder();
        o.trigger = c.isTrigger();
        o.body = c.attachedRigidbody();
        o.mover = o.body != nullptr;
        o.layer = c.gameObject().layer();
        o.shape = c.newWorldShape();
        o.desc = engine::physics::shapeDesc(o.shape);
        o.scale = engine::physics::absV(c.transform().lossyScale());
        if (o.trigger) {
            auto* ghost = new btPairCachingGhostObject();
            o.ghost = ghost;
            o.object = ghost;
            ghosts_.push_back(static_cast<std::uint32_t>(objs_.size()));
        } else {
            o.object = new btCollisionObject();
        }
        o.object->setCollisionShape(o.shape);
        o.object->setCollisionFlags(o.object->getCollisionFlags() |
                                    (o.mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
                                    (o.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o.object->setUserIndex(static_cast<int>(objs_.size()));
        objs_.push_back(o);
    }

    // One step: membership and poses from the colliders, the broadphase, every ghost's list, and the
    // pairs against the last step's.
    void step(StepReport& out) {
        using engine::physics::toB;
        for (Obj& o : objs_) {
            const bool active = o.collider->isActiveAndEnabled();
            if (active != o.in) {
                if (active)
                    join(o);
                else
                    leave(o);
            }
            if (!o.in) continue;
            const int layer = o.collider->gameObject().layer();
            if (layer != o.layer) {
                // The filter runs again for the object's pairs.
                o.layer = layer;
                world_.removeCollisionObject(o.object);
                world_.addCollisionObject(o.object);
            }
            const engine::Transform& t = o.collider->transform();
            if (t.changeStamp() == o.stamp) continue;
            o.stamp = t.changeStamp();
            const engine::Vector3 s = engine::physics::absV(t.lossyScale());
            if (!engine::physics::same(s, o.scale)) {
                o.scale = s;
                btCollisionShape* old = o.shape;
                o.shape = o.collider->newWorldShape();
                o.desc = engine::physics::shapeDesc(o.shape);
                o.object->setCollisionShape(o.shape);
                broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(o.object->getBroadphaseHandle(), &dispatcher_);
                delete old;
            }
            const btTransform pose(toB(t.rotation()), toB(o.collider->worldCenter()));
            o.object->setWorldTransform(pose);
            if (narrow_ == Narrowphase::OurTests) {
                engine::physics::place(o.desc, pose, o.placed);
                broadphase_.setAabb(o.object->getBroadphaseHandle(), toB(o.placed.mn), toB(o.placed.mx), &dispatcher_);
            } else {
                world_.updateSingleAabb(o.object);
            }
        }
        broadphase_.calculateOverlappingPairs(&dispatcher_);
        if (narrow_ == Narrowphase::Bullets)
            dispatcher_.dispatchAllCollisionPairs(broadphase_.getOverlappingPairCache(), world_.getDispatchInfo(), &dispatcher_);

        cur_.clear();
        for (std::uint32_t gi : ghosts_) {
            const Obj& g = objs_[gi];
            if (!g.in) continue;
            const btBroadphasePairArray& pairs = g.ghost->getOverlappingPairCache()->getOverlappingPairArray();
            for (int k = 0; k < pairs.size(); ++k) {
                const btBroadphasePair& p = pairs[k];
                const auto* o0 = static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject);
                const auto* o1 = static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject);
                const auto j = static_cast<std::uint32_t>((o0 == g.object ? o1 : o0)->getUserIndex());
                const Obj& other = objs_[j];
                if (other.ghost && j < gi) continue;  // two ghosts: the pair is on both lists
                if (touching(g, other, p)) cur_.push_back(key(g, other));
            }
        }
        std::sort(cur_.begin(), cur_.end());

        // Enters and exits against the last step.
        std::size_t i = 0, j = 0;
        while (i < prev_.size() || j < cur_.size()) {
            if (j == cur_.size() || (i < prev_.size() && prev_[i] < cur_[j])) {
                out.events.push_back({prev_[i] >> 32, prev_[i] & 0xffffffffu, false});
                ++i;
            } else if (i == prev_.size() || cur_[j] < prev_[i]) {
                out.events.push_back({cur_[j] >> 32, cur_[j] & 0xffffffffu, true});
                ++j;
            } else {
                ++out.stays;
                ++i;
                ++j;
            }
        }
        prev_.swap(cur_);
    }

    std::size_t pairCount() const { return prev_.size(); }

private:
    struct Obj {
        engine::Collider* collider = nullptr;
        btCollisionObject* object = nullptr;
        btPairCachingGhostObject* ghost = nullptr;  // triggers
        btCollisionShape* shape = nullptr;
        engine::physics::ShapeDesc desc;
        engine::physics::Placed placed;
        engine::Vector3 scale;
        const engine::Rigidbody* body = nullptr;
        std::uint64_t order = 0, stamp = 0;
        int layer = 0;
        bool trigger = false, mover = false, in = false;
    };

    struct Filter : btOverlapFilterCallback {
        const BulletPairing* owner = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Obj& a = owner->objs_[static_cast<std::size_t>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex())];
            const Obj& b = owner->objs_[static_cast<std::size_t>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex())];
            if (a.body && a.body == b.body) return false;
            return (a.trigger || b.trigger) && (a.mover || b.mover) && owner->layers_.layersCollide(a.layer, b.layer);
        }
    };

    static std::uint64_t key(const Obj& a, const Obj& b) {
        const std::uint64_t lo = std::min(a.order, b.order), hi = std::max(a.order, b.order);
        return (lo << 32) | (hi & 0xffffffffu);
    }

    bool touching(const Obj& a, const Obj& b, const btBroadphasePair& p) {
        if (narrow_ == Narrowphase::OurTests) {
            // In the order our world tests them: a mover against a static, two movers lower first.
            const Obj* x = &a;
            const Obj* y = &b;
            if (x->mover != y->mover ? !x->mover : x->order > y->order) std::swap(x, y);
            return engine::physics::overlaps(x->placed, y->placed);
        }
        btBroadphasePair* wp = broadphase_.getOverlappingPairCache()->findPair(p.m_pProxy0, p.m_pProxy1);
        if (!wp || !wp->m_algorithm) return false;
        manifolds_.resize(0);
        wp->m_algorithm->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m)
            for (int k = 0; k < manifolds_[m]->getNumContacts(); ++k)
                if (manifolds_[m]->getContactPoint(k).getDistance() <= 0) return true;
        return false;
    }

    void join(Obj& o) {
        o.in = true;
        o.stamp = 0;  // the pose is taken again below
        world_.addCollisionObject(o.object);
    }

    // Out of the world: its pairs end without exits, as in our world.
    void leave(Obj& o) {
        o.in = false;
        world_.removeCollisionObject(o.object);
        std::erase_if(prev_, [&](std::uint64_t k) { return (k >> 32) == o.order || (k & 0xffffffffu) == o.order; });
    }

    const engine::PhysicsWorld& layers_;
    Narrowphase narrow_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
    btGhostPairCallback ghostPairs_;
    Filter filter_;
    std::vector<Obj> objs_;
    std::vector<std::uint32_t> ghosts_;
    std::vector<std::uint64_t> prev_, cur_;
    btManifoldArray manifolds_;
};

}  // namespace bench
