#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Degrees into [0, 360); a tiny negative angle must not round up to 360 itself.
float wrap360(double deg) {
    float f = static_cast<float>(deg);
    if (f < 0.0f) f += 360.0f;
    if (f >= 360.0f) f -= 360.0f;
    if (f < 0.0f) f = 0.0f;
    return f;
}

// Below this |cos x| the read-back treats the rotation as gimbal-locked. A rotation meant to sit
// on the pole (Euler(90, y, z), or a chain of turns ending there) misses it by float noise, up to
// about 1e-6 in cos x; without a margin its z would come out as an arbitrary angle. Locking
// moves the rotation by at most about cos x radians (here under 0.006 degrees).
constexpr double kGimbalCos = 1e-4;

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-30) return Vector3::zero();
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;
    // Entries of R = Ry(y) Rx(x) Rz(z):
    //   m12 = -sin x, m10 = cos x sin z, m11 = cos x cos z, m02 = sin y cos x, m22 = cos y cos x.
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    constexpr double r2d = 180.0 / 3.14159265358979323846;
    double ex, ey, ez;
    if (cosX < kGimbalCos) {
        // x = +-90: only y - z (x = 90) or y + z (x = -90) is defined; put it all in y.
        // With z = 0: m00 = cos y, m20 = -sin y.
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        ex = m12 < 0.0 ? 90.0 : -90.0;
        ey = std::atan2(-m20, m00) * r2d;
        ez = 0.0;
    } else {
        ex = std::atan2(-m12, cosX) * r2d;
        ey = std::atan2(m02, m22) * r2d;
        ez = std::atan2(m10, m11) * r2d;
    }
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up.normalized(), f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Forward along up (or no usable up): keep world right as the right axis, so the frame
        // is the one reached by pitching straight up or down from identity.
        r = Vector3::ProjectOnPlane(Vector3::right(), f);
        if (r.sqrMagnitude() < 1e-12f) r = Vector3::ProjectOnPlane(Vector3::forward(), f);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);

    // Quaternion of the rotation whose columns are r, u, f.
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    if (tr > 0.0f) {
        float s = std::sqrt(tr + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

void Quaternion::toAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = normalized();
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    if (s < 1e-7f) {
        angleDeg = 0.0f;
        axis = Vector3::right();
    } else {
        axis = Vector3{q.x / s, q.y / s, q.z / s};
    }
}

}  // namespace engine
