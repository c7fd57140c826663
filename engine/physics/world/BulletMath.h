#pragma once
// Conversions between our math types and Bullet's, for the physics world's insides.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The distribution's Bullet is the single-precision build; our positions are floats too.
static_assert(sizeof(btScalar) == sizeof(float), "Bullet must be the float build (no BT_USE_DOUBLE_PRECISION)");

namespace engine::physics {

inline btVector3 toB(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 toV(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion toB(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion toQ(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline Vector3 absV(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline bool same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace engine::physics
