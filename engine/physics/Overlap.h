#pragma once
#include "engine/math/Vector3.h"

namespace engine::overlap {

// Boolean overlap of the primitive shapes, touching included. Trigger pairs only need a yes or
// no, which these answer far more cheaply than a penetration solver.
struct Box {
    Vector3 center;
    Vector3 axis[3];  // unit axes in world space
    Vector3 half;
};

// A sphere is a capsule with a == b.
struct Capsule {
    Vector3 a, b;
    float radius;
};

bool boxBox(const Box& p, const Box& q);
bool boxCapsule(const Box& box, const Capsule& c);
bool capsuleCapsule(const Capsule& p, const Capsule& q);

// Squared distance between segments [p0, p1] and [q0, q1].
float segmentSegmentSq(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1);

}  // namespace engine::overlap
