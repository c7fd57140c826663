#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

// Scene-wide physics settings and queries, on the current runtime's PhysicsWorld.
class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xffffffffu;

    static Vector3 gravity();
    static void setGravity(const Vector3& g);

    // The 32x32 layer matrix: every pair collides (and reports) until turned off here.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);

    // Closest hit along the ray within maxDistance; triggers only when asked.
    static bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = AllLayers, bool includeTriggers = false);
    // Colliders (triggers included) overlapping the sphere, in creation order. Returns the count.
    static int overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                             std::uint32_t layerMask = AllLayers);
};

}  // namespace engine
