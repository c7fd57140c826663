#pragma once
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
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

// Field of view toward F by the fraction r (clamped to [0, 1]) per call.
inline float fovToward(float fov, float target, float r) { return fov + (target - fov) * Mathf::Clamp01(r); }

}  // namespace engine
