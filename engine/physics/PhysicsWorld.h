#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Module.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

class Runtime;
class Collider;
class Rigidbody;
class CharacterController;
struct PhysicsWorldImpl;

// Every collider of the scene on Bullet: solids in the dynamics world, triggers in a query-only
// world. Each physics step: sync the poses written to transforms (only colliders whose transform
// changed), find the trigger pairs with our own grid and overlap tests, step the dynamics, write the
// dynamic bodies back, collect the touching pairs our reporting rule admits, diff them against the
// previous step and deliver the enters and exits in creation order.
class PhysicsWorld : public RuntimeModule {
public:
    explicit PhysicsWorld(Runtime& rt);
    ~PhysicsWorld() override;

    void physicsStep(float h) override;

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g);
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const { return (layerMask_[a & 31] >> (b & 31)) & 1u; }

    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask, bool includeTriggers);
    int overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask);

    // Number of colliders in the world and of pairs touching after the last step.
    std::size_t colliderCount() const;
    std::size_t pairCount() const;

    // Internal: used by the physics components.
    void join(Collider& c);
    void leave(Collider& c);
    void colliderDetached(Collider& c);
    void reshape(Collider& c, bool keepPairs);
    void bodyChanged(Rigidbody& rb);
    void bodyParamsChanged(Rigidbody& rb);
    void bodyDetached(Rigidbody& rb);
    void syncNow();
    // Velocity of a moving trigger over the last step.
    Vector3 colliderVelocity(const Collider& c) const;
    int moveController(CharacterController& cc, const Vector3& motion);

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
    Vector3 gravity_{0, -9.81f, 0};
    std::uint32_t layerMask_[32];
};

}  // namespace engine
