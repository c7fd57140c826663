#pragma once
// Shapes and their placement: the primitive each Bullet shape stands for, and a shape placed at a
// pose as our overlap tests and our trigger grid see it (oriented box or capsule, padded bounds).
// Inline: the pose sync and the trigger pass call these for every moved collider every step.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/Overlap.h"
#include "engine/physics/world/BulletMath.h"

namespace engine::physics {

// The primitive a Bullet shape stands for, cached so the per-step pose update never touches the
// shape object itself.
struct ShapeDesc {
    enum Type : std::uint8_t { None, BoxShape, SphereShape, CapsuleShape } type = None;
    int upAxis = 1;
    Vector3 half;      // box half extents
    float radius = 0;  // sphere and capsule
    float halfHeight = 0;
};

inline ShapeDesc shapeDesc(const btCollisionShape* s) {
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

inline bool place(const ShapeDesc& d, const btTransform& t, Placed& out) {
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

inline bool overlaps(const Placed& a, const Placed& b) {
    if (a.isBox) return b.isBox ? overlap::boxBox(a.box, b.box) : overlap::boxCapsule(a.box, b.cap);
    return b.isBox ? overlap::boxCapsule(b.box, a.cap) : overlap::capsuleCapsule(a.cap, b.cap);
}

}  // namespace engine::physics
