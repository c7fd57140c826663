#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Rigidbody.h"

// The distribution's Bullet is the single-precision build; our positions are floats too.
static_assert(sizeof(btScalar) == sizeof(float), "Bullet must be the float build (no BT_USE_DOUBLE_PRECISION)");

namespace engine {
namespace {

// userIndex of our collision objects: what userPointer points at.
constexpr int kColliderObject = 1;  // a Collider with an object of its own
constexpr int kBodyObject = 2;      // a dynamic Rigidbody (its solid colliders are compound children)

// Solid pairs count as touching a little before the solver settles them, so resting contacts do
// not flicker between enter and exit.
constexpr float kTouchDistance = 0.01f;

btVector3 toB(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 toV(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion toB(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion toQ(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
Vector3 absV(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
bool same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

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

std::uint64_t pairKey(const Collider* a, const Collider* b) {
    return (a->creationOrder() << 32) | (b->creationOrder() & 0xffffffffu);
}

// The primitive a Bullet shape stands for, cached so the per-step pose update never touches the
// shape object itself.
struct ShapeDesc {
    enum Type : std::uint8_t { None, BoxShape, SphereShape, CapsuleShape } type = None;
    int upAxis = 1;
    Vector3 half;      // box half extents
    float radius = 0;  // sphere and capsule
    float halfHeight = 0;
};

ShapeDesc shapeDesc(const btCollisionShape* s) {
    ShapeDesc d;
    if (!s) return d;
    switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        d.type = ShapeDesc::BoxShape;
        d.half = toV(static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin());
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        d.type = ShapeDesc::SphereShape;
        d.radius = static_cast<float>(static_cast<const btSphereShape*>(s)->getRadius());
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto* cs = static_cast<const btCapsuleShape*>(s);
        d.type = ShapeDesc::CapsuleShape;
        d.upAxis = cs->getUpAxis();
        d.radius = static_cast<float>(cs->getRadius());
        d.halfHeight = static_cast<float>(cs->getHalfHeight());
        break;
    }
    default: break;
    }
    return d;
}

// A shape placed in the world, as our overlap tests and our broadphase see it.
struct Placed {
    bool isBox = false;
    overlap::Box box;
    overlap::Capsule cap;
    Vector3 mn, mx;  // bounds, padded a little so touching shapes always meet
};

bool place(const ShapeDesc& d, const btTransform& t, Placed& out) {
    const btMatrix3x3& m = t.getBasis();
    const Vector3 c = toV(t.getOrigin());
    Vector3 ext;
    switch (d.type) {
    case ShapeDesc::BoxShape:
        out.isBox = true;
        out.box.center = c;
        for (int i = 0; i < 3; ++i) out.box.axis[i] = toV(m.getColumn(i));
        out.box.half = d.half;
        for (int k = 0; k < 3; ++k)
            ext[k] = std::fabs(out.box.axis[0][k]) * d.half.x + std::fabs(out.box.axis[1][k]) * d.half.y +
                     std::fabs(out.box.axis[2][k]) * d.half.z;
        out.mn = c - ext;
        out.mx = c + ext;
        break;
    case ShapeDesc::SphereShape:
        out.isBox = false;
        out.cap.a = out.cap.b = c;
        out.cap.radius = d.radius;
        out.mn = c - Vector3{d.radius, d.radius, d.radius};
        out.mx = c + Vector3{d.radius, d.radius, d.radius};
        break;
    case ShapeDesc::CapsuleShape: {
        out.isBox = false;
        Vector3 up = toV(m.getColumn(d.upAxis)) * d.halfHeight;
        out.cap.a = c - up;
        out.cap.b = c + up;
        out.cap.radius = d.radius;
        const Vector3 r{d.radius, d.radius, d.radius};
        out.mn = Vector3{std::min(out.cap.a.x, out.cap.b.x), std::min(out.cap.a.y, out.cap.b.y),
                         std::min(out.cap.a.z, out.cap.b.z)} - r;
        out.mx = Vector3{std::max(out.cap.a.x, out.cap.b.x), std::max(out.cap.a.y, out.cap.b.y),
                         std::max(out.cap.a.z, out.cap.b.z)} + r;
        break;
    }
    default: return false;
    }
    for (int k = 0; k < 3; ++k) {
        const float pad = 1e-3f + 1e-5f * (std::fabs(out.mn[k]) + std::fabs(out.mx[k]));
        out.mn[k] -= pad;
        out.mx[k] += pad;
    }
    return true;
}

bool overlaps(const Placed& a, const Placed& b) {
    if (a.isBox) return b.isBox ? overlap::boxBox(a.box, b.box) : overlap::boxCapsule(a.box, b.cap);
    return b.isBox ? overlap::boxCapsule(b.box, a.cap) : overlap::capsuleCapsule(a.cap, b.cap);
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
    ShapeDesc shape;
    btTransform pose;
    Placed placed;
    btVector3 lastOrigin;  // shape position at the previous step
    btVector3 velocity;
};

// A uniform hash grid (3D: lines and tails hang vertically, so a flat grid would stack them up),
// stored as one flat bucket array so building and querying it allocate nothing once warmed up. Each
// bucket item carries the bounds and flags a candidate is first judged by, so rejected candidates
// never touch their entry. Items spanning many cells (a ground plane) sit in a list every query
// visits.
class Grid {
public:
    struct Item {
        Vector3 mn, mx;
        std::uint32_t id;
        bool trigger;
        const Rigidbody* body;
    };

    // cellScale: cell size in multiples of the items' mean width.
    void build(const std::vector<std::uint32_t>& ids, const std::vector<Entry>& entries, float cellScale) {
        big_.clear();
        float sum = 0;
        for (std::uint32_t id : ids) {
            const Placed& p = entries[id].placed;
            sum += std::max({p.mx.x - p.mn.x, p.mx.y - p.mn.y, p.mx.z - p.mn.z});
        }
        float cell = ids.empty() ? 1.0f : cellScale * sum / static_cast<float>(ids.size());
        if (!(cell >= 0.25f)) cell = 0.25f;
        if (cell > 1000.0f) cell = 1000.0f;
        inv_ = 1.0f / cell;
        std::size_t total = 0;
        spans_.resize(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const Placed& p = entries[ids[i]].placed;
            Span& sp = spans_[i];
            sp.ok = span(p.mn, p.mx, sp);
            if (sp.ok) total += sp.cells();
        }
        std::size_t nb = 64;
        while (nb < total) nb <<= 1;
        mask_ = static_cast<std::uint32_t>(nb - 1);
        start_.assign(nb + 1, 0);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const Span& sp = spans_[i];
            if (!sp.ok) {
                big_.push_back(item(entries, ids[i]));
                continue;
            }
            for (int x = sp.x0; x <= sp.x1; ++x)
                for (int y = sp.y0; y <= sp.y1; ++y)
                    for (int z = sp.z0; z <= sp.z1; ++z) ++start_[bucket(x, y, z) + 1];
        }
        for (std::size_t b = 0; b < nb; ++b) start_[b + 1] += start_[b];
        items_.resize(total);
        fill_.assign(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const Span& sp = spans_[i];
            if (!sp.ok) continue;
            const Item it = item(entries, ids[i]);
            for (int x = sp.x0; x <= sp.x1; ++x)
                for (int y = sp.y0; y <= sp.y1; ++y)
                    for (int z = sp.z0; z <= sp.z1; ++z) items_[fill_[bucket(x, y, z)]++] = it;
        }
    }

    // Calls f(item) for every item whose bounds meet these (an item can come more than once).
    template <class F>
    void query(const Vector3& mn, const Vector3& mx, F&& f) const {
        auto visit = [&](const Item& it) {
            // Without branches: which candidates pass is unpredictable.
            if ((it.mn.x <= mx.x) & (mn.x <= it.mx.x) & (it.mn.z <= mx.z) & (mn.z <= it.mx.z) & (it.mn.y <= mx.y) &
                (mn.y <= it.mx.y))
                f(it);
        };
        for (const Item& it : big_) visit(it);
        if (items_.empty()) return;
        Span sp;
        if (!span(mn, mx, sp) || sp.cells() > start_.size()) {
            for (const Item& it : items_) visit(it);
            return;
        }
        for (int x = sp.x0; x <= sp.x1; ++x)
            for (int y = sp.y0; y <= sp.y1; ++y)
                for (int z = sp.z0; z <= sp.z1; ++z) {
                    const std::uint32_t b = bucket(x, y, z);
                    for (std::uint32_t k = start_[b], e = start_[b + 1]; k < e; ++k) visit(items_[k]);
                }
    }

private:
    static constexpr int kMaxSpan = 16;
    struct Span {
        int x0, x1, y0, y1, z0, z1;
        bool ok;
        std::size_t cells() const {
            return static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1) *
                   static_cast<std::size_t>(z1 - z0 + 1);
        }
    };

    static Item item(const std::vector<Entry>& entries, std::uint32_t id) {
        const Entry& e = entries[id];
        return {e.placed.mn, e.placed.mx, id, e.trigger, e.body};
    }
    static int cellOf(float v) {
        if (!(v > -1e7f)) v = -1e7f;
        if (!(v < 1e7f)) v = 1e7f;
        int i = static_cast<int>(v);
        return i - (static_cast<float>(i) > v);
    }
    // Cell range of the bounds; false when it is too wide for the grid.
    bool span(const Vector3& mn, const Vector3& mx, Span& s) const {
        s.x0 = cellOf(mn.x * inv_);
        s.x1 = cellOf(mx.x * inv_);
        s.y0 = cellOf(mn.y * inv_);
        s.y1 = cellOf(mx.y * inv_);
        s.z0 = cellOf(mn.z * inv_);
        s.z1 = cellOf(mx.z * inv_);
        return s.x1 - s.x0 < kMaxSpan && s.y1 - s.y0 < kMaxSpan && s.z1 - s.z0 < kMaxSpan && s.x1 >= s.x0 &&
               s.y1 >= s.y0 && s.z1 >= s.z0;
    }
    std::uint32_t bucket(int x, int y, int z) const {
        return ((static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u) ^
                (static_cast<std::uint32_t>(z) * 83492791u)) &
               mask_;
    }

    float inv_ = 1;
    std::uint32_t mask_ = 0;
    std::vector<std::uint32_t> start_, fill_;
    std::vector<Span> spans_;
    std::vector<Item> items_, big_;
};

}  // namespace

struct PhysicsWorldImpl;

namespace {
struct Filter : btOverlapFilterCallback {
    PhysicsWorldImpl* w = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};
}  // namespace

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(PhysicsWorld& o) : owner(o) {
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

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        PhysicsWorldImpl* impl = nullptr;
    } dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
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
    std::vector<std::uint32_t> movers, statics;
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
        if (k0 == kColliderObject && k1 == kColliderObject)
            return reportable(*static_cast<Collider*>(o0->getUserPointer()),
                              *static_cast<Collider*>(o1->getUserPointer()));
        if (k0 == kBodyObject && k1 == kBodyObject) {
            auto* a = static_cast<Rigidbody*>(o0->getUserPointer());
            auto* b = static_cast<Rigidbody*>(o1->getUserPointer());
            return owner.layersCollide(a->gameObject().layer(), b->gameObject().layer());
        }
        if (k0 == kBodyObject && k1 == kColliderObject) std::swap(o0, o1);
        if (o0->getUserIndex() != kColliderObject || o1->getUserIndex() != kBodyObject) return false;
        auto* c = static_cast<Collider*>(o0->getUserPointer());
        auto* rb = static_cast<Rigidbody*>(o1->getUserPointer());
        if (c->body_ == rb) return false;
        return owner.layersCollide(c->gameObject().layer(), rb->gameObject().layer());
    }

    static Collider* resolve(const btCollisionObject* o, int index) {
        if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
        if (o->getUserIndex() == kBodyObject) {
            auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
            if (index >= 0 && index < static_cast<int>(rb->parts_.size())) return rb->parts_[index];
            if (rb->parts_.size() == 1) return rb->parts_[0];
        }
        return nullptr;
    }

    // ---- trigger overlaps -----------------------------------------------------------------

    void addTouch(const Entry& e0, const Entry& e1) {
        const bool swap = e0.order > e1.order;
        const Entry& a = swap ? e1 : e0;
        const Entry& b = swap ? e0 : e1;
        cur.push_back({(a.order << 32) | (b.order & 0xffffffffu), a.collider, b.collider, true, false, 0, 0});
    }

    void addTouch(Collider* c0, Collider* c1) {
        bool swap = c0->creationOrder() > c1->creationOrder();
        Collider* a = swap ? c1 : c0;
        Collider* b = swap ? c0 : c1;
        cur.push_back({pairKey(a, b), a, b, true, false, 0, 0});
    }

    // ---- poses ----------------------------------------------------------------------------

    static btTransform shapePose(const Collider& c) {
        const Transform& t = c.transform();
        Vector3 p = t.transformPoint(c.center_);
        if (c.isController()) p = t.position() + c.center_;
        Quaternion q = c.isController() ? Quaternion::identity() : t.rotation();
        return btTransform(toB(q), toB(p));
    }

    // ---- membership -----------------------------------------------------------------------

    void addObject(Collider& c) {
        const bool moving = hasBodyOrController(c);
        btCollisionObject* obj;
        if (c.trigger_) {
            // Never simulated: a plain object in the trigger world.
            obj = new btCollisionObject();
            obj->setCollisionShape(c.shape_);
            obj->setCollisionFlags(obj->getCollisionFlags() | (moving ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                      : btCollisionObject::CF_STATIC_OBJECT));
        } else if (moving) {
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
        e.lastOrigin = tr.getOrigin();
        e.velocity.setZero();
    }

    static bool inTriggerWorld(const btCollisionObject* obj) {
        return (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }
    btCollisionWorld& worldOf(const btCollisionObject* obj) {
        return inTriggerWorld(obj) ? triggerWorld : static_cast<btCollisionWorld&>(world);
    }

    void insert(btCollisionObject* obj) {
        if (inTriggerWorld(obj)) {
            triggerWorld.addCollisionObject(obj, 1, -1);
            obj->forceActivationState(ISLAND_SLEEPING);
        } else if (auto* rb = btRigidBody::upcast(obj)) {
            world.addRigidBody(rb, 1, -1);
            if (rb->isKinematicObject()) rb->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            world.addCollisionObject(obj, 1, -1);
            // Static objects are kept out of the per-step bounds update; we update them when moved.
            obj->forceActivationState(ISLAND_SLEEPING);
        }
    }

    void remove(btCollisionObject* obj) {
        if (inTriggerWorld(obj))
            triggerWorld.removeCollisionObject(obj);
        else if (auto* rb = btRigidBody::upcast(obj))
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(obj);
    }

    // Re-register with the broadphase so the pair filter runs again (layer or matrix change).
    void refreshProxy(btCollisionObject* obj) {
        remove(obj);
        insert(obj);
    }

    void join(Collider& c) {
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
            rb.rebuild_ = true;
        } else {
            addObject(c);
        }
    }

    void addSlot(Collider& c) {
        c.slot_ = static_cast<std::uint32_t>(colliders.size());
        colliders.push_back(&c);
        entries.emplace_back();
        entries.back().collider = &c;
        entries.back().order = c.creationOrder();
        staticsDirty = moversDirty = true;
    }

    void removeSlot(Collider& c) {
        Collider* last = colliders.back();
        colliders[c.slot_] = last;
        entries[c.slot_] = entries.back();
        last->slot_ = c.slot_;
        colliders.pop_back();
        entries.pop_back();
        staticsDirty = moversDirty = true;
    }

    void erasePairs(const Collider& c) {
        std::erase_if(prev, [&](const Pair& p) { return p.a == &c || p.b == &c; });
    }

    void leave(Collider& c, bool endPairs, bool keepShape) {
        if (!c.inWorld_) return;
        if (c.object_) {
            remove(c.object_);
            delete c.object_;
            c.object_ = nullptr;
        }
        if (c.part_ >= 0 && c.body_) {
            Rigidbody& rb = *c.body_;
            rb.parts_.erase(rb.parts_.begin() + c.part_);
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
    void rehome(Rigidbody& rb) {
        const Transform& root = rb.transform();
        std::vector<Collider*> moved;
        for (Collider* c : colliders)
            if (!c->isController() && c->transform().isChildOf(root)) moved.push_back(c);
        std::sort(moved.begin(), moved.end(),
                  [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
        for (Collider* c : moved) leave(*c, false, false);
        for (Collider* c : moved) join(*c);
    }

    // ---- dynamic bodies -------------------------------------------------------------------

    void addBody(Rigidbody& rb) {
        if (rb.inWorld_) return;
        rb.inWorld_ = true;
        if (!rb.compound_) rb.compound_ = new btCompoundShape();
        if (!rb.rb_) {
            btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &emptyShape);
            rb.rb_ = new btRigidBody(info);
            rb.rb_->setUserIndex(kBodyObject);
            rb.rb_->setUserPointer(&rb);
            rb.rb_->setSleepingThresholds(0.02f, 0.02f);
            rb.rb_->setLinearVelocity(toB(rb.velocity_));
            rb.rb_->setAngularVelocity(toB(rb.angularVelocity_));
        }
        bodies.push_back(&rb);
        rebuildBody(rb, false);
    }

    void removeBody(Rigidbody& rb) {
        if (!rb.inWorld_) return;
        rb.velocity_ = toV(rb.rb_->getLinearVelocity());
        rb.angularVelocity_ = toV(rb.rb_->getAngularVelocity());
        world.removeRigidBody(rb.rb_);
        rb.inWorld_ = false;
        std::erase(bodies, &rb);
    }

    void destroyBody(Rigidbody& rb) {
        removeBody(rb);
        delete rb.rb_;
        rb.rb_ = nullptr;
        delete rb.compound_;
        rb.compound_ = nullptr;
    }

    void rebuildBody(Rigidbody& rb, bool wasAdded = true) {
        rb.rebuild_ = false;
        btRigidBody* body = rb.rb_;
        if (wasAdded) world.removeRigidBody(body);
        btCompoundShape* cs = rb.compound_;
        while (cs->getNumChildShapes() > 0) cs->removeChildShapeByIndex(cs->getNumChildShapes() - 1);
        const Transform& t = rb.transform();
        btTransform pose(toB(t.rotation()), toB(t.position()));
        btTransform inv = pose.inverse();
        for (Collider* c : rb.parts_) {
            Vector3 s = absV(c->transform().lossyScale());
            if (!same(s, c->syncedScale_)) {
                delete c->shape_;
                c->shape_ = c->makeShape(s);
                c->syncedScale_ = s;
            }
            cs->addChildShape(inv * shapePose(*c), c->shape_);
        }
        body->setCollisionShape(rb.parts_.empty() ? static_cast<btCollisionShape*>(&emptyShape) : cs);
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        applyParams(rb);
        world.addRigidBody(body, 1, -1);
        if (!rb.useGravity_) body->setGravity(btVector3(0, 0, 0));
        body->activate(true);
        rb.writtenStamp_ = t.changeStamp();
    }

    void applyParams(Rigidbody& rb) {
        btRigidBody* body = rb.rb_;
        btVector3 inertia(0, 0, 0);
        if (!rb.parts_.empty())
            rb.compound_->calculateLocalInertia(rb.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * rb.mass_ * 0.1f;
        body->setMassProps(rb.mass_, inertia);
        body->updateInertiaTensor();
        body->setDamping(1 - std::exp(-rb.drag_), 1 - std::exp(-rb.angularDrag_));
        const int k = rb.constraints_;
        using namespace RigidbodyConstraints;
        btVector3 lf(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1);
        btVector3 af(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1);
        body->setLinearFactor(lf);
        body->setAngularFactor(af);
        body->setLinearVelocity(body->getLinearVelocity() * lf);
        body->setAngularVelocity(body->getAngularVelocity() * af);
        int flags = body->getFlags();
        if (rb.useGravity_) {
            body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(world.getGravity());
        } else {
            body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        body->activate(true);
    }

    // ---- per-step work --------------------------------------------------------------------

    // Brings the world up to the transforms. Every collider's own pose (our entries) is refreshed;
    // the Bullet objects of triggers only when asked (queries that can see triggers).
    void sync(bool forQuery, bool withTriggers) {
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
                        replaceShape(c, c.makeShape(s));
                    }
                }
                e.stamp = stamp;
                e.pose = shapePose(c);
                place(e.shape, e.pose, e.placed);
                if (!e.mover) staticsDirty = true;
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
    void trackVelocities(float h) {
        if (btFuzzyZero(h)) return;
        for (Entry& e : entries) {
            if (!e.trackVel) continue;
            const btVector3& o = e.pose.getOrigin();
            e.velocity = (o - e.lastOrigin) / h;
            e.lastOrigin = o;
        }
    }

    bool firstSeen(std::uint32_t id) {
        if (seen[id] == seenTick) return false;
        seen[id] = seenTick;
        return true;
    }

    void nextTick() {
        if (++seenTick == 0) {
            std::fill(seen.begin(), seen.end(), 0u);
            seenTick = 1;
        }
    }

    // Every pair with a trigger: a mover against statics and other movers through our grids, and
    // the solid parts of dynamic bodies against triggers. Poses are the ones just synced, before
    // the dynamics step (as Bullet's own collision pass sees them).
    void findTriggerPairs() {
        if (staticsDirty) {
            staticsDirty = false;
            statics.clear();
            for (std::uint32_t i = 0; i < entries.size(); ++i)
                if (entries[i].own && !entries[i].mover) statics.push_back(i);
            staticGrid.build(statics, entries, 1.0f);
        }
        if (moversDirty) {
            // Movers grouped by body (a controller or bodiless mover is a group of its own).
            moversDirty = false;
            movers.clear();
            for (std::uint32_t i = 0; i < entries.size(); ++i)
                if (entries[i].own && entries[i].mover) movers.push_back(i);
            std::sort(movers.begin(), movers.end(), [this](std::uint32_t x, std::uint32_t y) {
                const Rigidbody* bx = entries[x].body;
                const Rigidbody* by = entries[y].body;
                if (bx != by) return std::less<const Rigidbody*>()(bx, by);
                return x < y;
            });
            groups.clear();
            for (std::uint32_t k = 0; k < movers.size(); ++k) {
                const Rigidbody* b = entries[movers[k]].body;
                if (groups.empty() || !b || groups.back().body != b) groups.push_back({k, k, b, {}, {}});
                groups.back().end = k + 1;
            }
        }
        if (movers.empty() && bodies.empty()) return;
        if (seen.size() < entries.size()) seen.resize(entries.size(), 0u);
        // Each mover's bounds, side by side in mover order, and each group's (a mover whose bounds
        // are not numbers meets nothing, so it is left out of its group's).
        moverBounds.resize(movers.size());
        for (Group& g : groups) {
            constexpr float inf = std::numeric_limits<float>::infinity();
            g.mn = {inf, inf, inf};
            g.mx = {-inf, -inf, -inf};
            for (std::uint32_t k = g.begin; k < g.end; ++k) {
                const Placed& p = entries[movers[k]].placed;
                moverBounds[k] = {p.mn, p.mx};
                for (int i = 0; i < 3; ++i) {
                    if (p.mn[i] < g.mn[i]) g.mn[i] = p.mn[i];
                    if (p.mx[i] > g.mx[i]) g.mx[i] = p.mx[i];
                }
            }
        }

        // Against statics: the statics near a body once, then each of its movers against that
        // short list (a line's segments all hang in the same few cells).
        for (const Group& g : groups) {
            near.clear();
            nextTick();
            staticGrid.query(g.mn, g.mx, [&](const Grid::Item& it) {
                if (firstSeen(it.id)) near.push_back(it);
            });
            if (near.empty()) continue;
            for (std::uint32_t k = g.begin; k < g.end; ++k) {
                const Entry& a = entries[movers[k]];
                const Bounds& ab = moverBounds[k];
                for (const Grid::Item& it : near) {
                    if (!ab.meets(it.mn, it.mx) || !(a.trigger || it.trigger)) continue;
                    const Entry& b = entries[it.id];
                    if (owner.layersCollide(a.layer, b.layer) && overlaps(a.placed, b.placed))
                        addTouch(a, b);
                }
            }
        }

        // Movers against movers: movers of one body never pair, so only bodies whose bounds meet
        // are looked at, and of those only the movers inside the region the two share.
        for (std::size_t i = 0; i < groups.size(); ++i)
            for (std::size_t j = i + 1; j < groups.size(); ++j) {
                const Group& ga = groups[i];
                const Group& gb = groups[j];
                if (!Bounds{ga.mn, ga.mx}.meets(gb.mn, gb.mx)) continue;
                const Bounds shared{Vector3::Max(ga.mn, gb.mn), Vector3::Min(ga.mx, gb.mx)};
                inA.clear();
                for (std::uint32_t k = ga.begin; k < ga.end; ++k)
                    if (moverBounds[k].meets(shared.mn, shared.mx)) inA.push_back(k);
                if (inA.empty()) continue;
                for (std::uint32_t kb = gb.begin; kb < gb.end; ++kb) {
                    const Bounds& bb = moverBounds[kb];
                    if (!bb.meets(shared.mn, shared.mx)) continue;
                    for (std::uint32_t ka : inA) {
                        if (!moverBounds[ka].meets(bb.mn, bb.mx)) continue;
                        // Tested from the lower slot, as the overlap tests are not exactly symmetric.
                        const std::uint32_t lo = std::min(movers[ka], movers[kb]);
                        const std::uint32_t hi = std::max(movers[ka], movers[kb]);
                        const Entry& x = entries[lo];
                        const Entry& y = entries[hi];
                        if (!(x.trigger || y.trigger)) continue;
                        if (owner.layersCollide(x.layer, y.layer) && overlaps(x.placed, y.placed))
                            addTouch(x, y);
                    }
                }
            }
        // The solid parts of dynamic bodies look movers up in a grid.
        if (!bodies.empty()) moverGrid.build(movers, entries, 2.0f);

        for (Rigidbody* rb : bodies) {
            if (rb->parts_.empty()) continue;
            const btTransform& pose = rb->rb_->getWorldTransform();
            const int bodyLayer = rb->gameObject().layer();
            for (Collider* pc : rb->parts_) {
                if (pc->part_ < 0 || pc->part_ >= rb->compound_->getNumChildShapes()) continue;
                const btTransform child = pose * rb->compound_->getChildTransform(pc->part_);
                if (!place(shapeDesc(pc->shape_), child, partScratch)) continue;
                const int layer = pc->gameObject().layer();
                nextTick();
                auto test = [&](const Grid::Item& it) {
                    if (!it.trigger || it.body == rb || !firstSeen(it.id)) return;
                    const Entry& b = entries[it.id];
                    if (owner.layersCollide(layer, b.layer) && owner.layersCollide(bodyLayer, b.layer) &&
                        overlaps(partScratch, b.placed))
                        addTouch(pc, b.collider);
                };
                staticGrid.query(partScratch.mn, partScratch.mx, test);
                moverGrid.query(partScratch.mn, partScratch.mx, test);
            }
        }
    }

    void replaceShape(Collider& c, btCollisionShape* s) {
        btCollisionShape* old = c.shape_;
        c.shape_ = s;
        if (c.object_) {
            c.object_->setCollisionShape(s);
            btCollisionWorld& cw = worldOf(c.object_);
            if (c.object_->getBroadphaseHandle())
                cw.getPairCache()->cleanProxyFromPairs(c.object_->getBroadphaseHandle(), cw.getDispatcher());
            cw.updateSingleAabb(c.object_);
            Entry& e = entries[c.slot_];
            e.shape = shapeDesc(s);
            e.stamp = 0;
        } else if (c.part_ >= 0 && c.body_) {
            rebuildBody(*c.body_);
        }
        delete old;
    }

    void writeBack() {
        for (Rigidbody* rb : bodies) {
            if (!rb->rb_->isActive()) continue;
            const btTransform& tr = rb->rb_->getWorldTransform();
            Transform& t = rb->transform();
            t.setPositionAndRotation(toV(tr.getOrigin()), toQ(tr.getRotation()));
            rb->writtenStamp_ = t.changeStamp();
        }
    }

    void addPoint(Collider* c0, Collider* c1, const btManifoldPoint& pt, bool isTransient) {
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
    void scan() {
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

    struct SweepCallback : btCollisionWorld::ContactResultCallback {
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
    void sweepMotion(Collider& c) {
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

    // Brings up to date the Bullet pose of every trigger a sweep through these bounds could touch:
    // the ones whose new pose or whose stale Bullet pose lies near them. A trigger left stale is
    // outside the bounds both where Bullet last saw it and where it is now, so no probe meets it
    // either way. Updating all of them instead (hundreds of moving line segments) costs far more
    // than the sweep itself.
    void syncTriggersNear(btVector3 mn, btVector3 mx) {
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

    void collect() {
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

    // Begins and ends against the previous step, then prev = what touches now.
    void diff() {
        events.clear();
        begins.clear();
        std::size_t i = 0, j = 0;
        while (i < prev.size() || j < cur.size()) {
            if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
                events.push_back({prev[i], false});
                ++i;
            } else if (i == prev.size() || cur[j].key < prev[i].key) {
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
        std::erase_if(cur, [](const Pair& p) { return p.transient; });
        prev.swap(cur);
    }

    void send(GameObject& g, Collider& self, Collider& other, const Event& e) {
        if (!g.activeInHierarchy()) return;
        const auto& comps = g.components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(comps[i].get());
            if (!b) continue;
            if (e.pair.trigger) {
                if (e.enter)
                    b->onTriggerEnter(other);
                else
                    b->onTriggerExit(other);
            } else {
                fillCollision(self, other, e);
                if (e.enter)
                    b->onCollisionEnter(scratch);
                else
                    b->onCollisionExit(scratch);
            }
            if (!g.activeInHierarchy()) return;
        }
    }

    void fillCollision(Collider& self, Collider& other, const Event& e) {
        scratch.collider = &other;
        scratch.gameObject = &other.gameObject();
        scratch.relativeVelocity = self.velocity() - other.velocity();
        scratch.contacts.clear();
        if (!e.enter) return;
        const bool selfFirst = e.pair.a == &self;
        for (int i = 0; i < e.pair.n; ++i) {
            const PointRec& r = points[e.pair.pts][i];
            scratch.contacts.push_back({r.point, selfFirst ? r.normal : -r.normal, r.separation, &self, &other});
        }
    }

    void deliverSide(Collider& self, Collider& other, const Event& e) {
        GameObject& g = self.gameObject();
        send(g, self, other, e);
        Rigidbody* rb = self.attachedRigidbody();
        if (rb && &rb->gameObject() != &g) send(rb->gameObject(), self, other, e);
    }

    void deliver() {
        for (std::size_t i = 0; i < events.size(); ++i) {
            delivering = i + 1;
            Event& e = events[i];
            if (e.pair.a && e.pair.b) deliverSide(*e.pair.a, *e.pair.b, e);
            if (e.pair.a && e.pair.b) deliverSide(*e.pair.b, *e.pair.a, e);
        }
        delivering = 0;
        events.clear();
    }
};

namespace {
bool Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return w->objectsMayPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject));
}
}  // namespace

// ---- PhysicsWorld ---------------------------------------------------------------------------


PhysicsWorld::PhysicsWorld(Runtime&) : impl_(std::make_unique<PhysicsWorldImpl>(*this)) {
    for (auto& m : layerMask_) m = 0xffffffffu;
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty: components leave before the modules go.
    while (!impl_->colliders.empty()) impl_->leave(*impl_->colliders.back(), true, false);
    while (!impl_->bodies.empty()) impl_->destroyBody(*impl_->bodies.back());
}

void PhysicsWorld::physicsStep(float h) {
    PhysicsWorldImpl& w = *impl_;
    w.cur.clear();
    w.sync(false, false);
    w.trackVelocities(h);
    w.findTriggerPairs();
    w.world.stepSimulation(h, 0, h);
    w.writeBack();
    w.collect();
    w.diff();
    w.deliver();
}

void PhysicsWorld::setGravity(const Vector3& g) {
    gravity_ = g;
    impl_->world.setGravity(toB(g));
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    } else {
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    }
    impl_->matrixDirty = true;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::pairCount() const { return impl_->prev.size(); }

void PhysicsWorld::join(Collider& c) { impl_->join(c); }
void PhysicsWorld::leave(Collider& c) { impl_->leave(c, true, c.isController()); }

void PhysicsWorld::colliderDetached(Collider& c) {
    PhysicsWorldImpl& w = *impl_;
    w.leave(c, true, false);
    delete c.shape_;
    c.shape_ = nullptr;
    // Events of this step not delivered yet lose their collider.
    for (std::size_t i = w.delivering; i < w.events.size(); ++i) {
        if (w.events[i].pair.a == &c || w.events[i].pair.b == &c) w.events[i].pair.a = w.events[i].pair.b = nullptr;
    }
}

void PhysicsWorld::reshape(Collider& c, bool keepPairs) {
    PhysicsWorldImpl& w = *impl_;
    if (!c.inWorld_) {
        if (c.isController() && c.shape_) {
            delete c.shape_;
            c.shape_ = nullptr;
        }
        return;
    }
    if (keepPairs) {
        w.replaceShape(c, c.makeShape(c.syncedScale_));
        return;
    }
    w.leave(c, true, false);
    w.join(c);
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    PhysicsWorldImpl& w = *impl_;
    const bool dynamic = rb.isActiveAndEnabled() && !rb.kinematic_;
    if (dynamic)
        w.addBody(rb);
    else
        w.removeBody(rb);
    w.rehome(rb);
    if (rb.inWorld_ && rb.rebuild_) w.rebuildBody(rb);
}

void PhysicsWorld::bodyParamsChanged(Rigidbody& rb) {
    if (rb.inWorld_) impl_->applyParams(rb);
}

void PhysicsWorld::bodyDetached(Rigidbody& rb) {
    PhysicsWorldImpl& w = *impl_;
    w.destroyBody(rb);
    // Its colliders now belong to the next body up, or to none. Detach hides the body from lookups
    // only once it is gone, so move its own colliders out by hand.
    const Transform& root = rb.transform();
    std::vector<Collider*> moved;
    for (Collider* c : w.colliders)
        if (c->body_ == &rb || (!c->isController() && c->transform().isChildOf(root))) moved.push_back(c);
    for (Collider* c : moved) w.leave(*c, false, false);
    rb.parts_.clear();
    for (Collider* c : moved) {
        w.join(*c);
        if (c->body_ == &rb) {
            // Still found on the object while it is being detached: treat it as static.
            w.leave(*c, false, false);
            c->inWorld_ = true;
            w.addSlot(*c);
            c->body_ = nullptr;
            c->shape_ = c->makeShape(c->syncedScale_);
            w.addObject(*c);
        }
    }
}

void PhysicsWorld::syncNow() { impl_->sync(true, true); }

Vector3 PhysicsWorld::colliderVelocity(const Collider& c) const {
    if (!c.inWorld_ || c.slot_ >= impl_->entries.size()) return Vector3::zero();
    return toV(impl_->entries[c.slot_].velocity);
}

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, bool includeTriggers) {
    PhysicsWorldImpl& w = *impl_;
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    if (!std::isfinite(maxDistance)) maxDistance = 1e6f;
    w.sync(true, includeTriggers);
    struct Cb : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        std::uint32_t mask;
        bool triggers;
        Collider* best = nullptr;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = PhysicsWorldImpl::resolve(r.m_collisionObject, index);
            if (!c) return m_closestHitFraction;
            if (!((mask >> c->gameObject().layer()) & 1u)) return m_closestHitFraction;
            if (c->isTrigger() && !triggers) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            best = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    btVector3 from = toB(origin), to = toB(origin + dir * maxDistance);
    Cb cb(from, to);
    cb.mask = layerMask;
    cb.triggers = includeTriggers;
    w.world.rayTest(from, to, cb);
    // Triggers are rejected by the callback anyway when not asked for.
    if (includeTriggers) w.triggerWorld.rayTest(from, to, cb);
    if (!cb.best) return false;
    hit.collider = cb.best;
    hit.point = toV(cb.m_hitPointWorld);
    hit.normal = toV(cb.m_hitNormalWorld).normalized();
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
    return true;
}

int PhysicsWorld::overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                std::uint32_t layerMask) {
    PhysicsWorldImpl& w = *impl_;
    out.clear();
    w.sync(true, true);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toB(center)));
    struct Cb : btCollisionWorld::ContactResultCallback {
        std::vector<Collider*>* out;
        std::uint32_t mask;
        const btCollisionObject* probe;
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            if (cp.getDistance() > 0) return 0;
            const bool probeFirst = w0->getCollisionObject() == probe;
            Collider* c = PhysicsWorldImpl::resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                    probeFirst ? i1 : i0);
            if (!c || !((mask >> c->gameObject().layer()) & 1u)) return 0;
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.out = &out;
    cb.mask = layerMask;
    cb.probe = &probe;
    w.world.contactTest(&probe, cb);
    w.triggerWorld.contactTest(&probe, cb);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
    return static_cast<int>(out.size());
}

// ---- character controller -------------------------------------------------------------------

namespace {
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
    bool accept(const btCollisionObject* o, int index) const {
        if (o->getUserIndex() == kColliderObject && o->getUserPointer() == self) return false;
        Collider* c = PhysicsWorldImpl::resolve(o, index);
        if (!c || c == self || c->isTrigger()) return false;
        return world->layersCollide(self->gameObject().layer(), c->gameObject().layer());
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderObject) return accept(o, -1);
        return o->getUserIndex() == kBodyObject;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (!accept(r.m_hitCollisionObject, index)) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};
}  // namespace

int PhysicsWorld::moveController(CharacterController& cc, const Vector3& motion) {
    PhysicsWorldImpl& w = *impl_;
    if (!cc.isActiveAndEnabled()) return CollisionFlags::None;
    // Kept exactly as written: shorter moves are skipped entirely.
    if (motion.magnitude() < cc.minMove_) return CollisionFlags::None;
    if (!cc.shape_) cc.shape_ = cc.makeShape(Vector3::one());
    // The controller ignores triggers, so their poses can wait.
    w.sync(true, false);
    auto* shape = static_cast<btConvexShape*>(cc.shape_);
    const float skin = cc.skin_;
    const float cosSlope = std::cos(cc.slopeLimit_ * Mathf::Deg2Rad);
    int flags = CollisionFlags::None;

    auto sweep = [&](const Vector3& from, const Vector3& to) {
        SweepHit h;
        if ((to - from).sqrMagnitude() < 1e-12f) return h;
        btTransform a(btQuaternion::getIdentity(), toB(from)), b(btQuaternion::getIdentity(), toB(to));
        ControllerSweep cb(a.getOrigin(), b.getOrigin(), cc, *this);
        w.world.convexSweepTest(shape, a, b, cb);
        if (cb.hasHit()) {
            h.hit = true;
            h.fraction = static_cast<float>(cb.m_closestHitFraction);
            h.normal = toV(cb.m_hitNormalWorld).normalized();
            h.point = toV(cb.m_hitPointWorld);
        }
        return h;
    };
    auto classify = [&](const Vector3& n) {
        if (n.y >= cosSlope - 1e-4f) return CollisionFlags::Below;
        if (n.y < -0.7f) return CollisionFlags::Above;
        return CollisionFlags::Sides;
    };
    // Moves along delta, sliding on what it hits; walls (too steep to walk) slide horizontally.
    auto slide = [&](Vector3 pos, Vector3 delta, bool horizontal) {
        for (int it = 0; it < 4; ++it) {
            float len = delta.magnitude();
            if (len < 1e-6f) break;
            Vector3 dir = delta / len;
            SweepHit h = sweep(pos, pos + delta);
            if (!h.hit) {
                pos += delta;
                break;
            }
            float travel = std::max(0.0f, len * h.fraction - skin);
            pos += dir * travel;
            int f = classify(h.normal);
            flags |= f;
            Vector3 n = h.normal;
            if (horizontal && f != CollisionFlags::Below) {
                n.y = 0;
                n = n.normalized();
                if (n.sqrMagnitude() == 0) break;
            }
            Vector3 rest = dir * (len - travel);
            delta = rest - n * Vector3::Dot(rest, n);
            if (horizontal) delta.y = 0;
        }
        return pos;
    };

    Transform& t = cc.transform();
    const Vector3 start = t.position() + cc.center_;
    Vector3 pos = start;

    // Out of anything we were pushed into since the last move.
    {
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
                if (cp.getDistance() >= 0) return 0;
                const bool probeFirst = w0->getCollisionObject() == probe;
                Collider* c = PhysicsWorldImpl::resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                        probeFirst ? i1 : i0);
                if (!c || c == self || c->isTrigger()) return 0;
                if (!world->layersCollide(self->gameObject().layer(), c->gameObject().layer())) return 0;
                Vector3 n = toV(cp.m_normalWorldOnB);  // toward body 0
                if (!probeFirst) n = -n;
                Vector3 p = n * static_cast<float>(-cp.getDistance());
                for (int i = 0; i < 3; ++i)
                    if (std::fabs(p[i]) > std::fabs(push[i])) push[i] = p[i];
                return 0;
            }
        } cb;
        cb.self = &cc;
        cb.world = this;
        cb.probe = &probe;
        for (int it = 0; it < 3; ++it) {
            cb.push = Vector3::zero();
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toB(pos)));
            w.world.contactTest(&probe, cb);
            if (cb.push.sqrMagnitude() < 1e-10f) break;
            pos += cb.push * 1.001f;
        }
    }

    Vector3 horizontal{motion.x, 0, motion.z};
    float up = motion.y > 0 ? motion.y : 0;
    float down = motion.y < 0 ? -motion.y : 0;
    float stepUp = 0;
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
        stepUp = std::max(0.0f, std::min(stepUp, rise));
        pos.y += rise;
    }
    pos = slide(pos, horizontal, true);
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
                btVector3 a = toB(h.point + in + Vector3{0, 0.05f, 0}), b = toB(h.point + in - Vector3{0, 0.1f, 0});
                SolidRay ray(a, b, &cc);
                w.world.rayTest(a, b, ray);
                if (ray.hasHit() && ray.m_hitNormalWorld.y() >= cosSlope - 1e-4f) f = CollisionFlags::Below;
            }
            if (f == CollisionFlags::Below) {
                flags |= f;
            } else {
                // Too steep to stand on: slide down along it.
                flags |= CollisionFlags::Sides;
                Vector3 rest{0, -(drop - travel), 0};
                pos = slide(pos, rest - h.normal * Vector3::Dot(rest, h.normal), false);
            }
        } else {
            pos.y -= drop;
        }
    }

    t.setPosition(pos - cc.center_);
    const float dt = Time::deltaTime();
    cc.vel_ = dt > 0 ? (pos - start) / dt : Vector3::zero();
    cc.flags_ = flags;
    cc.grounded_ = (flags & CollisionFlags::Below) != 0;
    if (cc.object_) {
        cc.object_->setWorldTransform(PhysicsWorldImpl::shapePose(cc));
        w.worldOf(cc.object_).updateSingleAabb(cc.object_);
        cc.syncedStamp_ = t.changeStamp();
    }
    return flags;
}

}  // namespace engine
