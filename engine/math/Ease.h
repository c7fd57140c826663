#pragma once
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Frame-rate aware ease toward a target: v + (target - v) * clamp(rate * dt, 0, 1). A long step
// lands exactly on the target instead of overshooting; a negative rate or dt does nothing.
inline float easeToward(float v, float target, float rate, float dt) {
    return v + (target - v) * Mathf::Clamp01(rate * dt);
}
inline Vector2 easeToward(const Vector2& v, const Vector2& target, float rate, float dt) {
    float c = Mathf::Clamp01(rate * dt);
    return {v.x + (target.x - v.x) * c, v.y + (target.y - v.y) * c};
}
inline Vector3 easeToward(const Vector3& v, const Vector3& target, float rate, float dt) {
    float c = Mathf::Clamp01(rate * dt);
    return {v.x + (target.x - v.x) * c, v.y + (target.y - v.y) * c, v.z + (target.z - v.z) * c};
}
inline Color easeToward(const Color& v, const Color& target, float rate, float dt) {
    float c = Mathf::Clamp01(rate * dt);
    return {v.r + (target.r - v.r) * c, v.g + (target.g - v.g) * c, v.b + (target.b - v.b) * c,
            v.a + (target.a - v.a) * c};
}

// Smooth ease toward a target: a * (1 - s) + b * s with s = 3t^2 - 2t^3 and t = clamp(rate * dt, 0, 1).
// Gentler than easeToward for small steps (it starts slowly), and it also lands on the target when
// rate * dt reaches 1.
inline float smoothEaseToward(float a, float b, float rate, float dt) {
    const float s = smoothStep01(rate * dt);
    return a * (1.0f - s) + b * s;
}

// Rotation ease: spherical interpolation from a toward b by rate * dt, clamped to [0, 1].
inline Quaternion slerpToward(const Quaternion& a, const Quaternion& b, float rate, float dt) {
    return Quaternion::Slerp(a, b, Mathf::Clamp01(rate * dt));
}

// Field of view toward F by the fraction r (clamped to [0, 1]) per call.
inline float fovToward(float fov, float target, float r) { return fov + (target - fov) * Mathf::Clamp01(r); }

}  // namespace engine
