/*
 * Answers overlap questions about oriented boxes and capsules with plain arithmetic, keeping no
 * state between calls. Box pairs are settled by looking for a separating axis, the other pairs by
 * comparing a squared distance with a squared radius, so no square root is taken. Rejections use a
 * strict comparison and acceptances include equality, which is what makes touching count.
 */
#include "engine/physics/Overlap.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::overlap {
namespace {

// Squared distance from a point in the box's own frame to the box. Each axis adds only what lies
// beyond the half extent, so a point inside gives 0; for half (1,1,1) the point (3,0,2) gives 4 +
// 0 + 1 = 5.
float pointBoxSq(const Vector3& local, const Vector3& half) {
    float d = 0;
    for (int i = 0; i < 3; ++i) {
        float v = std::fabs(local[i]) - half[i];
        if (v > 0) d += v * v;
    }
    return d;
}

Vector3 toLocal(const Box& b, const Vector3& p) {
    Vector3 d = p - b.center;
    return {Vector3::Dot(d, b.axis[0]), Vector3::Dot(d, b.axis[1]), Vector3::Dot(d, b.axis[2])};
}

}  // namespace

bool boxBox(const Box& p, const Box& q) {
    // Separating axis test: 3 + 3 face axes and 9 edge cross products.
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(p.axis[i], q.axis[j]);
            // For nearly parallel edges the cross product is almost zero and so are both sides of
            // the edge test; the small addition keeps rounding from reporting a false gap.
            ar[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    Vector3 d = q.center - p.center;
    float t[3] = {Vector3::Dot(d, p.axis[0]), Vector3::Dot(d, p.axis[1]), Vector3::Dot(d, p.axis[2])};
    const Vector3& a = p.half;
    const Vector3& b = q.half;
    // q's and p's reach along each other's axes; when one box lies wholly inside the other (a line
    // segment in a large volume, the common case of a touching pair) they overlap and the edge axes
    // need no test.
    bool qInside = true, pInside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(t[i]) > a[i] + b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2]) return false;
        qInside = qInside && std::fabs(t[i]) + (b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2]) <= a[i];
    }
    if (qInside) return true;
    for (int j = 0; j < 3; ++j) {
        const float tj = std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        const float reach = a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j];
        if (tj > reach + b[j]) return false;
        pInside = pInside && tj + reach <= b[j];
    }
    if (pInside) return true;
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis here is p.axis[i] x q.axis[j]. It is not normalised, but its length scales
            // the distance and both reaches alike, so the comparison holds.
            float ra = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
            float rb = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool boxCapsule(const Box& box, const Capsule& c) {
    const Vector3 a = toLocal(box, c.a), b = toLocal(box, c.b);
    const float r2 = c.radius * c.radius;
    // The distance from a point moving along the segment to the box is convex in the parameter,
    // so a golden-section search finds its minimum.
    auto f = [&](float s) { return pointBoxSq(Vector3::LerpUnclamped(a, b, s), box.half); };
    float lo = 0, hi = 1;
    float fa = f(0), fb = f(1);
    // The search below only samples between the ends, so the ends are tested first. That also
    // settles a sphere, whose segment has no length.
    if (fa <= r2 || fb <= r2) return true;
    if ((b - a).sqrMagnitude() < 1e-12f) return false;
    constexpr float g = 0.6180339887f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int it = 0; it < 40; ++it) {
        if (f1 <= r2 || f2 <= r2) return true;
        // By convexity the minimum lies on the side of the smaller sample. The golden ratio lets
        // the surviving sample be reused: from [0, 1] with samples 0.382 and 0.618, dropping the
        // right part leaves 0.382 as the new x2 and only 0.236 is evaluated.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
        if (hi - lo < 1e-6f) break;
    }
    return f1 <= r2 || f2 <= r2;
}

float segmentSegmentSq(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1) {
    Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s, t;
    if (a <= 1e-12f && e <= 1e-12f) return r.sqrMagnitude();
    if (a <= 1e-12f) {
        s = 0;
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            t = 0;
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float den = a * e - b * b;
            // Parallel segments have no unique closest pair, so s starts at 0 and the clamping of
            // t corrects it. For x from 0 to 1 against x from 3 to 5 one unit higher, t comes out
            // as -1.5, is clamped to 0, s becomes 1 and the result is 4 + 1 = 5.
            s = den > 1e-12f ? Mathf::Clamp01((b * f - c * e) / den) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).sqrMagnitude();
}

bool capsuleCapsule(const Capsule& p, const Capsule& q) {
    float r = p.radius + q.radius;
    return segmentSegmentSq(p.a, p.b, q.a, q.b) <= r * r;
}

}  // namespace engine::overlap
