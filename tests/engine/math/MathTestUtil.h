/*
 * Gives the math tests readable failures and tolerant comparisons. The stream operators sit in
 * namespace engine so that argument-dependent lookup finds them when GoogleTest prints a value.
 * The comparison helpers return an AssertionResult for use inside EXPECT_TRUE, and put both
 * operands in the failure text.
 */
#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Math.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& o, const Vector3& v) {
    return o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& o, const Quaternion& q) {
    return o << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& o, const Color& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace mathtest {

inline ::testing::AssertionResult near3(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-4f) {
    // The limit is inclusive, so a tolerance of 0 accepts a distance of exactly 0.
    if (engine::Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

// Same rotation (q and -q alike) within tolDeg.
inline ::testing::AssertionResult sameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tolDeg = 0.01f) {
    float ang = engine::Quaternion::Angle(a, b);
    if (ang <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " differ by " << ang << " deg";
}

// Euler triples compared on the circle, so 359.9999 matches 0.
inline ::testing::AssertionResult sameAngles(const engine::Vector3& a, const engine::Vector3& b, float tolDeg = 1e-3f) {
    using engine::Mathf::DeltaAngle;
    // Axes are compared one by one, so equal rotations written differently do not match: (100, 0,
    // 0) against (80, 180, 180) fails on x by 20.
    if (std::fabs(DeltaAngle(a.x, b.x)) <= tolDeg && std::fabs(DeltaAngle(a.y, b.y)) <= tolDeg &&
        std::fabs(DeltaAngle(a.z, b.z)) <= tolDeg)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace mathtest
