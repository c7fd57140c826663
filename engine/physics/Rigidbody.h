#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Frozen axes of a body, in world axes. Combine with |.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// A body made of the colliders on its object and descendants (down to the next body).
// Kinematic bodies follow their transforms at every physics step and push dynamic bodies.
// Dynamic bodies fall and collide, and write their object's world pose back after each step;
// writing that pose teleports them at the next step (their velocity is kept).
// drag and angularDrag are per-second damping rates: v *= exp(-drag * dt).
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    bool isKinematic() const { return kinematic_; }
    void setIsKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    int constraints() const { return constraints_; }
    void setConstraints(int c);

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    // Radians per second about world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& w);

    void addForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& t, ForceMode mode = ForceMode::Force);

    // The body is at this pose for the next step; the velocity it has is kept.
    void movePosition(const Vector3& p);
    void moveRotation(const Quaternion& q);

    // The body's pose: the simulated one, or the transform's when that was written since the last
    // step (the body takes it at the next step).
    Vector3 position() const;
    Quaternion rotation() const;

protected:
    void onAttach() override;
    void onDetach() override;
    void onEffectiveChanged() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    void pushParams();
    bool transformWritten() const;

    PhysicsWorld* world_ = nullptr;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{};         // kept while out of the world; kinematic: measured per step
    Vector3 angularVelocity_{};
    Vector3 pendingForce_{};     // force-like inputs while not simulated yet
    bool hasMovePos_ = false, hasMoveRot_ = false;
    Vector3 movePos_{};
    Quaternion moveRot_{};

    // World bookkeeping (dynamic bodies only).
    bool inWorld_ = false;
    btRigidBody* rb_ = nullptr;
    btCompoundShape* compound_ = nullptr;
    std::vector<Collider*> parts_;  // solid colliders in the compound, by child index
    std::uint64_t writtenStamp_ = 0;
    bool rebuild_ = false;
    Vector3 lastPos_{};  // kinematic velocity measure
    bool hasLastPos_ = false;
};

}  // namespace engine
