#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation (x, y, z vector part, w scalar part). Rotations act on column vectors
// in our left-handed frame (x right, y up, z forward), with the standard elementary matrices:
//   Rx(a): y' = y cos a - z sin a, z' = y sin a + z cos a   (a negative turn about x lifts +z toward +y)
//   Ry(b): x' = x cos b + z sin b, z' = -x sin b + z cos b  (+90 about y turns +z to +x)
//   Rz(c): x' = x cos c - y sin c, y' = x sin c + y cos c   (+90 about z turns +y to -x)
// p * q applies q first, then p.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation by angle degrees about axis (any length; a zero axis gives identity).
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis) {
        Vector3 n = axis.normalized();
        if (n.sqrMagnitude() == 0.0f) return identity();
        float h = angleDeg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }

    // Euler angles in degrees: rotate z about z, then x about x, then y about y,
    // i.e. q = qy * qx * qz (matrix Ry(y) Rx(x) Rz(z)).
    static Quaternion Euler(float ex, float ey, float ez) {
        float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f, hz = ez * Mathf::Deg2Rad * 0.5f;
        float sx = std::sin(hx), cx = std::cos(hx);
        float sy = std::sin(hy), cy = std::cos(hy);
        float sz = std::sin(hz), cz = std::cos(hz);
        // Expanded (0, sy, 0, cy) * (sx, 0, 0, cx) * (0, 0, sz, cz).
        return {cy * sx * cz + sy * cx * sz,
                sy * cx * cz - cy * sx * sz,
                cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

    // Canonical read-back of Euler(x, y, z), each angle in [0, 360):
    //   x = asin(-m12) (so x is in [0, 90] or [270, 360)), y and z by atan2.
    // Within about 0.006 degrees of x = +-90 (gimbal lock) z reads 0 and y takes the whole turn.
    // For x in (-90, 90) the input triple comes back, wrapped into [0, 360).
    Vector3 eulerAngles() const;
    // Inverse of eulerAngles: same as Euler(e).
    void setEulerAngles(const Vector3& e) { *this = Euler(e); }

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }

    // Rotates v (assumes a unit quaternion).
    constexpr Vector3 operator*(const Vector3& v) const {
        // v' = v + w t + u x t with u = (x, y, z), t = 2 u x v.
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Conjugate divided by the squared norm (identity for a zero quaternion).
    static Quaternion Inverse(const Quaternion& q) {
        float n = Dot(q, q);
        if (n < 1e-30f) return identity();
        float k = 1.0f / n;
        return {-q.x * k, -q.y * k, -q.z * k, q.w * k};
    }
    // Rotation angle in degrees between two orientations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b) {
        Quaternion d = Inverse(a) * b;
        float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        return 2.0f * std::atan2(s, std::fabs(d.w)) * Mathf::Rad2Deg;
    }

    float norm() const { return std::sqrt(Dot(*this, *this)); }
    // Unit quaternion; identity for a (nearly) zero one.
    Quaternion normalized() const {
        float n = norm();
        if (n < 1e-15f) return identity();
        float k = 1.0f / n;
        return {x * k, y * k, z * k, w * k};
    }
    void normalize() { *this = normalized(); }

    // Shortest-arc slerp; t clamped to [0, 1]; result normalised.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Shortest arc (b flipped when the dot is negative); nearly parallel inputs fall back to
    // normalised lerp.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        float d = Dot(a, b);
        Quaternion c = b;
        if (d < 0.0f) {
            d = -d;
            c = {-b.x, -b.y, -b.z, -b.w};
        }
        float ka, kc;
        if (d > 0.9995f) {
            ka = 1.0f - t;
            kc = t;
        } else {
            float th = std::acos(d);
            float s = std::sin(th);
            ka = std::sin((1.0f - t) * th) / s;
            kc = std::sin(t * th) / s;
        }
        return Quaternion{a.x * ka + c.x * kc, a.y * ka + c.y * kc, a.z * ka + c.z * kc, a.w * ka + c.w * kc}
            .normalized();
    }
    // Normalised lerp along the shortest arc, t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        float u = 1.0f - t;
        return Quaternion{a.x * u + b.x * s * t, a.y * u + b.y * s * t, a.z * u + b.z * s * t,
                          a.w * u + b.w * s * t}
            .normalized();
    }

    // z axis along forward, y axis toward up. A zero forward gives identity. When forward is
    // parallel to up the frame is still well defined: the right axis is taken as world right
    // (or world forward if forward lies along x) made perpendicular to forward, so looking
    // straight up gives Euler(-90, 0, 0) and straight down Euler(90, 0, 0).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest rotation turning direction from onto direction to. Opposite directions turn 180
    // degrees about an axis perpendicular to from; zero vectors give identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Steps from toward to by at most maxDegrees (negative moves away), never past to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        float t = maxDegrees / angle;
        if (t >= 1.0f) return to;
        return SlerpUnclamped(from, to, t);
    }

    // Angle in degrees in [0, 180] and unit axis; identity gives 0 about +x.
    void toAngleAxis(float& angleDeg, Vector3& axis) const;

    // Tolerant: the same rotation (q and -q included) when |dot| > 1 - 1e-6, which is within
    // about 0.16 degrees.
    bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace engine
