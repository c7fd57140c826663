#pragma once
// The inside of the physics world, shared by the files that each do one part of it:
//   Membership.cpp      colliders joining and leaving the two Bullet worlds
//   Bodies.cpp          dynamic bodies: their compounds, parameters and the write-back of their poses
//   PoseSync.cpp        bringing Bullet and our entries up to the transforms
//   TriggerPairs.cpp    the trigger pairs, found with our grids and overlap tests
//   Contacts.cpp        the solid pairs from Bullet's manifolds, merged with the trigger pairs
//   SweptColliders.cpp  the pairs a swept collider touched between its last pose and this one
//   Events.cpp          the enters and exits against the previous step, and their delivery
//   Queries.cpp         rays and sphere overlaps
//   ControllerMotion.cpp  the character controller's move
// The public entry points and the order of a step are in engine/physics/PhysicsWorld.cpp.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/world/BulletMath.h"
#include "engine/physics/world/Shapes.h"
#include "engine/physics/world/TriggerGrid.h"

namespace engine {
class CharacterController;
}

namespace engine::physics {

// userIndex of our collision objects: what userPointer points at.
constexpr int kColliderObject = 1;  // a Collider with an object of its own
constexpr int kBodyObject = 2;      // a dynamic Rigidbody (its solid colliders are compound children)

struct PointRec {
    Vector3 point;
    Vector3 normal;  // toward the pair's first collider
    float separation;
};

// A touching pair, first collider = lower creation order. Its contact points (solid pairs only)
// sit in the step's point store, so the hundreds of trigger pairs sorted and diffed every step stay
// small.
struct Pair {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool transient;  // touched only on a swept path during the step
    std::uint8_t n;  // number of contact points
    std::uint32_t pts;  // index of the points block while n > 0 (valid until the next step's scan)
};

using PointBlock = std::array<PointRec, 4>;

struct Event {
    Pair pair;
    bool enter;
};

inline std::uint64_t pairKey(const Collider* a, const Collider* b) {
    return (a->creationOrder() << 32) | (b->creationOrder() & 0xffffffffu);
}

// What the trigger pass keeps per collider slot, side by side so one step walks memory in order.
struct Entry {
    Collider* collider = nullptr;
    std::uint64_t order = 0;  // the collider's creation order, kept here to spare a pointer chase
    Rigidbody* body = nullptr;
    std::uint64_t stamp = 0;  // transform stamp the pose below was taken at; 0 = take it again
    int layer = 0;
    bool own = false;       // has a collision object of its own (not a compound part)
    bool trigger = false;
    bool mover = false;     // on a body or a controller: pairs with statics are looked for
    bool trackVel = false;  // a moving trigger: its velocity is measured here, step to step
    bool roaming = false;   // a static that moves: kept out of the static grid while it does
    std::uint32_t still = 0;  // steps since a roaming static last moved
    ShapeDesc shape;
    btTransform pose;
    Placed placed;
    btVector3 lastOrigin;  // shape position at the previous step
    btVector3 velocity;
};

struct Filter : btOverlapFilterCallback {
    PhysicsWorldImpl* w = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace engine::physics

namespace engine {

// Every collider of the scene on Bullet: solids in the dynamics world, triggers in a query-only
// world that is never stepped, plus what our own trigger pass and event diff keep.
struct PhysicsWorldImpl {
    using Entry = physics::Entry;
    using Pair = physics::Pair;
    using Event = physics::Event;
    using Grid = physics::Grid;
    using Placed = physics::Placed;
    using PointBlock = physics::PointBlock;

    explicit PhysicsWorldImpl(PhysicsWorld& o);

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        PhysicsWorldImpl* impl = nullptr;
    } dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics::Filter filter;
    btEmptyShape emptyShape;
    // Triggers live in a world of their own that is never stepped: our grid and overlap tests find
    // their pairs, so the dynamics world never updates their bounds. Queries that can see triggers
    // (rays asking for them, overlapSphere, swept colliders) bring their poses up to date first.
    struct NoPairs : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return false; }
    } noPairs;
    btCollisionDispatcher triggerDispatcher{&config};
    btDbvtBroadphase triggerBroadphase;
    btCollisionWorld triggerWorld{&triggerDispatcher, &triggerBroadphase, &config};

    std::vector<Entry> entries;  // parallel to colliders
    std::vector<std::uint32_t> movers, statics, roamers;
    std::vector<std::uint32_t> seen;
    std::uint32_t seenTick = 0;
    Grid staticGrid, moverGrid;
    bool staticsDirty = true;
    bool moversDirty = true;
    struct Group {
        std::uint32_t begin, end;  // range in movers
        const Rigidbody* body;
        Vector3 mn, mx;
    };
    std::vector<Group> groups;
    std::vector<std::uint32_t> sweep;  // groups that can meet anything, by their low bound on one axis
    int sweepAxis = 0;
    struct Bounds {
        Vector3 mn, mx;
        // The same closed test the grid applies to its candidates.
        bool meets(const Vector3& omn, const Vector3& omx) const {
            return (omn.x <= mx.x) & (mn.x <= omx.x) & (omn.z <= mx.z) & (mn.z <= omx.z) & (omn.y <= mx.y) &
                   (mn.y <= omx.y);
        }
    };
    std::vector<Bounds> moverBounds;   // parallel to movers
    std::vector<Grid::Item> near;      // statics near the group being tested
    std::vector<std::uint32_t> inA;    // movers of one group inside a shared region
    bool anySwept = false;
    std::vector<btTransform> sweepPoses;  // probe poses of the sweep being tested
    Placed partScratch;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;  // dynamic bodies in the world
    std::vector<Pair> prev, cur;
    std::vector<PointBlock> points;  // contact points of this step's solid pairs
    std::vector<Event> events;
    std::vector<std::size_t> begins;
    std::vector<Pair> swept;
    std::size_t delivering = 0;  // index of the event being delivered + 1, or 0
    bool matrixDirty = false;
    Collision scratch;

    // ---- classification -------------------------------------------------------------------

    static bool hasBodyOrController(const Collider& c) { return c.body_ != nullptr || c.isController(); }
    static bool isDynamic(const Collider& c) { return c.body_ && !c.body_->kinematic_; }

    // Our reporting rule, also used to decide which pairs Bullet looks at.
    bool reportable(const Collider& a, const Collider& b) const {
        if (&a == &b) return false;
        if (a.body_ && a.body_ == b.body_) return false;
        if (!owner.layersCollide(a.gameObject().layer(), b.gameObject().layer())) return false;
        if (a.trigger_ || b.trigger_) return hasBodyOrController(a) || hasBodyOrController(b);
        return isDynamic(a) || isDynamic(b);
    }

    bool objectsMayPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
        int k0 = o0->getUserIndex(), k1 = o1->getUserIndex();
        if (k0 == physics::kColliderObject && k1 == physics::kColliderObject)
            return reportable(*static_cast<Collider*>(o0->getUserPointer()),
                              *static_cast<Collider*>(o1->getUserPointer()));
        if (k0 == physics::kBodyObject && k1 == physics::kBodyObject) {
            auto* a = static_cast<Rigidbody*>(o0->getUserPointer());
            auto* b = static_cast<Rigidbody*>(o1->getUserPointer());
            return owner.layersCollide(a->gameObject().layer(), b->gameObject().layer());
        }
        if (k0 == physics::kBodyObject && k1 == physics::kColliderObject) std::swap(o0, o1);
        if (o0->getUserIndex() != physics::kColliderObject || o1->getUserIndex() != physics::kBodyObject) return false;
        auto* c = static_cast<Collider*>(o0->getUserPointer());
        auto* rb = static_cast<Rigidbody*>(o1->getUserPointer());
        if (c->body_ == rb) return false;
        return owner.layersCollide(c->gameObject().layer(), rb->gameObject().layer());
    }

    static Collider* resolve(const btCollisionObject* o, int index) {
        if (o->getUserIndex() == physics::kColliderObject) return static_cast<Collider*>(o->getUserPointer());
        if (o->getUserIndex() == physics::kBodyObject) {
            auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
            if (index >= 0 && index < static_cast<int>(rb->parts_.size())) return rb->parts_[index];
            if (rb->parts_.size() == 1) return rb->parts_[0];
        }
        return nullptr;
    }


    // ---- poses ----------------------------------------------------------------------------

    static btTransform shapePose(const Collider& c) {
        const Transform& t = c.transform();
        Vector3 p = t.transformPoint(c.center_);
        if (c.isController()) p = t.position() + c.center_;
        Quaternion q = c.isController() ? Quaternion::identity() : t.rotation();
        return btTransform(physics::toB(q), physics::toB(p));
    }


    static bool inTriggerWorld(const btCollisionObject* obj) {
        return (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }
    btCollisionWorld& worldOf(const btCollisionObject* obj) {
        return inTriggerWorld(obj) ? triggerWorld : static_cast<btCollisionWorld&>(world);
    }


    // ---- Membership.cpp -------------------------------------------------------------------
    void addObject(Collider& c);
    void insert(btCollisionObject* obj);
    void remove(btCollisionObject* obj);
    void refreshProxy(btCollisionObject* obj);
    void join(Collider& c);
    void addSlot(Collider& c);
    void removeSlot(Collider& c);
    void erasePairs(const Collider& c);
    void leave(Collider& c, bool endPairs, bool keepShape);
    void rehome(Rigidbody& rb);
    void replaceShape(Collider& c, btCollisionShape* s);
    void shapeResized(Collider& c);
    void detachCollider(Collider& c);
    void reshape(Collider& c, bool keepPairs);

    // ---- Bodies.cpp -----------------------------------------------------------------------
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void destroyBody(Rigidbody& rb);
    void rebuildBody(Rigidbody& rb, bool wasAdded = true);
    void applyParams(Rigidbody& rb);
    void writeBack();
    void bodyChanged(Rigidbody& rb);
    void detachBody(Rigidbody& rb);

    // ---- PoseSync.cpp ---------------------------------------------------------------------
    void sync(bool forQuery, bool withTriggers);
    void trackVelocities(float h);
    void syncTriggersNear(btVector3 mn, btVector3 mx);

    // ---- TriggerPairs.cpp -----------------------------------------------------------------
    bool firstSeen(std::uint32_t id);
    void nextTick();
    void addTouch(const Entry& e0, const Entry& e1);
    void addTouch(Collider* c0, Collider* c1);
    void findTriggerPairs();
    void sweepGroups();
    // Calls f(item) for every roaming static whose bounds meet these.
    template <class F>
    void visitRoamers(const Vector3& mn, const Vector3& mx, F&& f) const {
        const Bounds b{mn, mx};
        for (std::uint32_t id : roamers) {
            const Entry& r = entries[id];
            if (b.meets(r.placed.mn, r.placed.mx)) f(Grid::Item{r.placed.mn, r.placed.mx, id, r.trigger, r.body});
        }
    }

    // ---- Contacts.cpp ---------------------------------------------------------------------
    void addPoint(Collider* c0, Collider* c1, const btManifoldPoint& pt, bool isTransient);
    void scan();
    void collect();

    // ---- SweptColliders.cpp ---------------------------------------------------------------
    struct SweepCallback;
    void sweepMotion(Collider& c);

    // ---- Events.cpp -----------------------------------------------------------------------
    void diff();
    void send(GameObject& g, Collider& self, Collider& other, const Event& e);
    void fillCollision(Collider& self, Collider& other, const Event& e);
    void deliverSide(Collider& self, Collider& other, const Event& e);
    void deliver();

    // ---- Queries.cpp ----------------------------------------------------------------------
    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask, bool includeTriggers);
    int overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask);

    // ---- ControllerMotion.cpp -------------------------------------------------------------
    int moveController(CharacterController& cc, const Vector3& motion);
};

}  // namespace engine
