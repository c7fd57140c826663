/*
 * Forwards static calls to the PhysicsWorld of the current runtime and holds no state of its own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Looked up on every call, not cached, so a change of the current runtime takes effect at once.
PhysicsWorld& world() { return Runtime::current().module<PhysicsWorld>(); }
}  // namespace

Vector3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(const Vector3& g) { world().setGravity(g); }
void Physics::ignoreLayerCollision(int a, int b, bool ignore) { world().ignoreLayerCollision(a, b, ignore); }
// The world stores which layers do collide, hence the negation. Layer numbers wrap at 32.
bool Physics::getIgnoreLayerCollision(int a, int b) { return !world().layersCollide(a, b); }

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask, bool includeTriggers) {
    return world().raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

int Physics::overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask) {
    return world().overlapSphere(center, radius, out, layerMask);
}

}  // namespace engine
